#pragma once

#include "common/Result.h"
#include "files/SequentialText.h"
#include "files/TournamentData.h"

#include <QString>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>

// Describing a record of a tournament file once: a table of FieldEntry, one
// per value in file order, gives each field's name, kind, place in the record
// and rules (fills, repairs, cuts and refusals, each with the phase it runs
// in). readRecord and writeRecord walk such a table; nothing else reads or
// writes the fields of a record. The tables themselves are in
// TournamentRecords.cpp.

namespace scv {

struct HeaderDefaults;

// How a field is written and read in the sequential text convention.
enum class FieldKind : std::uint8_t {
    Int16,           // bare integer, 16 bits in the file
    Int32,           // bare integer, 32 bits in the file
    Text,            // quoted text
    Boolean,         // #TRUE# or #FALSE#
    Variant,         // quoted when it holds text, bare when it holds a number
    VariantAsNumber, // a variant in memory, always written as the number its text holds (0 when none)
};

// When a rule runs.
enum class RulePhase : std::uint8_t {
    BeforeRead, // just before the value is read
    Read,       // right after the value was read, or found missing or unreadable
    Check,      // once the whole record is read: repairs and refusals of the loaded record
    Write,      // to the record about to be written; callers keep it when the write works
};

// What a rule looks at. Lengths are those of a text, or of a variant's text form.
enum class RuleTest : std::uint8_t {
    Always,
    LengthBelow,   // length below `low`
    LengthOutside, // length outside low..high
    ValueOutside,  // number outside low..high (high may be another field's value)
    DraftPods,     // the event pairs in draft pods
    ProFlagUnused, // the header's UseProFlag is 0
};

enum class RuleAction : std::uint8_t {
    Replace, // by `fill`
    Cut,     // to at most `number` characters
    Pad,     // to exactly `number` characters, cut or padded with blanks
    Refuse,  // the record: Failure{message, detail}
};

// What stands in for a replaced value.
enum class Fill : std::uint8_t {
    Number,              // the rule's number (a variant becomes that number)
    Empty,               // ""
    Blank,               // " "
    ZeroText,            // the text "0"
    ToBeEntered,         // the header writer's texts, in the interface language
    NumberingLabel,      //
    No,                  //
    CurrentYear,         // the current year as two digits
    DefaultCountry,      // the organiser's default country, cut to three characters and trimmed;
    DefaultCountryUpper, // the same upper-cased. Neither fills anything when the setting is one character or less.
};

// One rule of a field: when `test` holds in `phase`, `action` happens.
// Refusal details may name the file ("{file}") and the value ("{value}").
struct FieldRule
{
    RulePhase phase = RulePhase::Read;
    RuleTest test = RuleTest::Always;
    RuleAction action = RuleAction::Replace;
    int low = 0;
    int high = 0;
    Fill fill = Fill::Number;
    int number = 0;
    int message = 0;
    const char *detail = nullptr;
};

// Rules, in the words of the file descriptions. The phase is given by the field.
namespace Rules {
constexpr int Lowest = std::numeric_limits<int>::min();

// A text (variant) shorter than `length` characters becomes `fill`.
constexpr FieldRule shorterThan(int length, Fill fill, int number = 0)
{
    return {RulePhase::Read, RuleTest::LengthBelow, RuleAction::Replace, length, 0, fill, number};
}
// A text kept only at a length of low..high; otherwise `fill`.
constexpr FieldRule lengthOutside(int low, int high, Fill fill)
{
    return {RulePhase::Read, RuleTest::LengthOutside, RuleAction::Replace, low, high, fill};
}
constexpr FieldRule cutTo(int length)
{
    return {RulePhase::Read, RuleTest::Always, RuleAction::Cut, 0, 0, Fill::Number, length};
}
constexpr FieldRule padTo(int length)
{
    return {RulePhase::Read, RuleTest::Always, RuleAction::Pad, 0, 0, Fill::Number, length};
}
// A number outside low..high becomes `value`.
constexpr FieldRule repairOutside(int low, int high, int value)
{
    return {RulePhase::Read, RuleTest::ValueOutside, RuleAction::Replace, low, high, Fill::Number, value};
}
constexpr FieldRule repairAbove(int high, int value)
{
    return repairOutside(Lowest, high, value);
}
// A number outside low..high refuses the record.
constexpr FieldRule refuseOutside(int low, int high, int message, const char *detail)
{
    return {RulePhase::Read, RuleTest::ValueOutside, RuleAction::Refuse, low, high, Fill::Number, 0, message, detail};
}
constexpr FieldRule refuseAbove(int high, int message, const char *detail)
{
    return refuseOutside(Lowest, high, message, detail);
}
constexpr FieldRule always(int value)
{
    return {RulePhase::Read, RuleTest::Always, RuleAction::Replace, 0, 0, Fill::Number, value};
}
constexpr FieldRule inDraftPods(int value)
{
    return {RulePhase::Read, RuleTest::DraftPods, RuleAction::Replace, 0, 0, Fill::Number, value};
}
constexpr FieldRule withoutProFlag(int value)
{
    return {RulePhase::Read, RuleTest::ProFlagUnused, RuleAction::Replace, 0, 0, Fill::Number, value};
}
} // namespace Rules

// What rules take from outside the record.
struct FieldContext
{
    const HeaderDefaults *defaults = nullptr; // for the header writer's texts and the current year
    QString defaultCountry;                   // the organiser's setting
    bool draftPods = false;
    bool useProFlag = true;
    QString fileName; // for refusal details
};

// One field of a record: its name in the file descriptions, its kind, where it
// lives in the record, and its rules (at most two).
template <typename Record> struct FieldEntry
{
    const char *name = nullptr;
    FieldKind kind = FieldKind::Int16;
    int Record::*integer = nullptr; // Int16, Int32
    QString Record::*text = nullptr;
    bool Record::*boolean = nullptr;
    FileVariant Record::*variant = nullptr; // Variant, VariantAsNumber
    int Record::*highField = nullptr;       // ValueOutside rules: `high` is that field's value instead
    std::array<FieldRule, 2> rules{};
    std::uint8_t ruleCount = 0;
    std::uint8_t phases = 0; // bit per phase with a rule

    constexpr FieldEntry() = default;
    constexpr FieldEntry(const char *n, FieldKind k, int Record::*m) : name(n), kind(k), integer(m) {}
    constexpr FieldEntry(const char *n, QString Record::*m) : name(n), kind(FieldKind::Text), text(m) {}
    constexpr FieldEntry(const char *n, bool Record::*m) : name(n), kind(FieldKind::Boolean), boolean(m) {}
    constexpr FieldEntry(const char *n, FieldKind k, FileVariant Record::*m) : name(n), kind(k), variant(m) {}

    constexpr FieldEntry beforeRead(FieldRule rule) const { return with(RulePhase::BeforeRead, rule); }
    constexpr FieldEntry read(FieldRule rule) const { return with(RulePhase::Read, rule); }
    constexpr FieldEntry check(FieldRule rule) const { return with(RulePhase::Check, rule); }
    constexpr FieldEntry write(FieldRule rule) const { return with(RulePhase::Write, rule); }
    constexpr FieldEntry readAndWrite(FieldRule rule) const { return read(rule).write(rule); }
    // The upper bound of this field's range rules is the value of `field`.
    constexpr FieldEntry boundBy(int Record::*field) const
    {
        FieldEntry f = *this;
        f.highField = field;
        return f;
    }
    constexpr bool hasRules(RulePhase phase) const { return phases & (1u << unsigned(phase)); }

private:
    constexpr FieldEntry with(RulePhase phase, FieldRule rule) const
    {
        FieldEntry f = *this;
        rule.phase = phase;
        f.rules[f.ruleCount++] = rule; // more than two rules do not compile in a constant table
        f.phases = std::uint8_t(f.phases | (1u << unsigned(phase)));
        return f;
    }
};

// Builders for the fields of one record type: Fields<PlayerRecord>::int16("TeamNumber", &PlayerRecord::teamNumber).
template <typename Record> struct Fields
{
    static_assert(std::is_same_v<std::int32_t, int>, "Int32 fields are held in int members");
    using Entry = FieldEntry<Record>;

    static constexpr Entry int16(const char *name, int Record::*member) { return {name, FieldKind::Int16, member}; }
    static constexpr Entry int32(const char *name, int Record::*member) { return {name, FieldKind::Int32, member}; }
    static constexpr Entry text(const char *name, QString Record::*member) { return {name, member}; }
    static constexpr Entry boolean(const char *name, bool Record::*member) { return {name, member}; }
    static constexpr Entry variant(const char *name, FileVariant Record::*member)
    {
        return {name, FieldKind::Variant, member};
    }
    static constexpr Entry variantAsNumber(const char *name, FileVariant Record::*member)
    {
        return {name, FieldKind::VariantAsNumber, member};
    }
};

// How the values of a record stand on the lines of its file.
enum class LineShape : std::uint8_t {
    RecordPerLine, // one line each record
    ValuePerLine,  // one line each value (header, round status)
    LineGoesOn,    // the writer leaves the line open: the caller writes more of it and ends it
};

// A record as the file holds it: its fields in file order.
template <typename Record> struct RecordLayout
{
    std::span<const FieldEntry<Record>> fields;
    // The first `required` values must be in the file; a later value that is
    // missing or does not fit leaves the field as it was and reading goes on.
    int required = 0;
    LineShape lines = LineShape::RecordPerLine;
    // Rules between fields, run after the record is read and before its checks.
    void (*betweenFields)(Record &) = nullptr;
};

// The outcome of reading one record.
struct RecordRead
{
    bool complete = true;           // every required value was read
    std::optional<Failure> refusal; // a check refused the record
    explicit operator bool() const { return complete && !refusal; }
};

// The value-level steps the record walkers share (RecordLayout.cpp).
namespace FieldIo {
bool readInteger(SequentialTextReader &reader, FieldKind kind, int &value);
std::optional<Failure> applyRule(const FieldRule &rule, int &value, int high, const FieldContext &context);
std::optional<Failure> applyRule(const FieldRule &rule, QString &value, const FieldContext &context);
std::optional<Failure> applyRule(const FieldRule &rule, FileVariant &value, const FieldContext &context);
std::optional<Failure> applyRule(const FieldRule &rule, bool &value, const FieldContext &context);
// A number the loader would refuse, told as a save refused: the field, the
// value and the numbers the file takes there.
Failure refusedNumber(const char *field, std::int64_t value, std::int64_t low, std::int64_t high);
} // namespace FieldIo

// Runs the rules of one phase on one field; the first refusal ends it.
template <typename Record>
std::optional<Failure> applyFieldRules(const FieldEntry<Record> &field, RulePhase phase, Record &record,
                                       const FieldContext &context)
{
    for (int i = 0; i < field.ruleCount; ++i) {
        const FieldRule &rule = field.rules[std::size_t(i)];
        if (rule.phase != phase)
            continue;
        std::optional<Failure> refusal;
        switch (field.kind) {
        case FieldKind::Int16:
        case FieldKind::Int32:
            refusal = FieldIo::applyRule(rule, record.*field.integer,
                                         field.highField ? record.*field.highField : rule.high, context);
            break;
        case FieldKind::Text:
            refusal = FieldIo::applyRule(rule, record.*field.text, context);
            break;
        case FieldKind::Boolean:
            refusal = FieldIo::applyRule(rule, record.*field.boolean, context);
            break;
        case FieldKind::Variant:
        case FieldKind::VariantAsNumber:
            refusal = FieldIo::applyRule(rule, record.*field.variant, context);
            break;
        }
        if (refusal)
            return refusal;
    }
    return std::nullopt;
}

// Reads one value into its field; false when the file has ended or the value does not fit.
template <typename Record> bool readField(SequentialTextReader &reader, const FieldEntry<Record> &field, Record &record)
{
    switch (field.kind) {
    case FieldKind::Int16:
    case FieldKind::Int32:
        return FieldIo::readInteger(reader, field.kind, record.*field.integer);
    case FieldKind::Text:
        if (std::optional<QString> v = reader.readText()) {
            record.*field.text = std::move(*v);
            return true;
        }
        return false;
    case FieldKind::Boolean:
        if (const std::optional<bool> v = reader.readBoolean()) {
            record.*field.boolean = *v;
            return true;
        }
        return false;
    case FieldKind::Variant:
    case FieldKind::VariantAsNumber:
        if (std::optional<FileVariant> v = reader.readVariant()) {
            record.*field.variant = std::move(*v);
            return true;
        }
        return false;
    }
    return false;
}

// Reads one record in file order into `record`, running the read rules of
// each field, then the layout's rules between fields, then the check rules.
// A missing required value stops reading (the record is then incomplete).
template <typename Record>
RecordRead readRecord(SequentialTextReader &reader, const RecordLayout<Record> &layout, Record &record,
                      const FieldContext &context)
{
    int index = 0;
    for (const FieldEntry<Record> &field : layout.fields) {
        if (field.hasRules(RulePhase::BeforeRead))
            (void)applyFieldRules(field, RulePhase::BeforeRead, record, context);
        if (!readField(reader, field, record) && index < layout.required)
            return RecordRead{false, std::nullopt};
        if (field.hasRules(RulePhase::Read))
            (void)applyFieldRules(field, RulePhase::Read, record, context);
        ++index;
    }
    if (layout.betweenFields)
        layout.betweenFields(record);
    for (const FieldEntry<Record> &field : layout.fields) {
        if (!field.hasRules(RulePhase::Check))
            continue;
        if (std::optional<Failure> refusal = applyFieldRules(field, RulePhase::Check, record, context))
            return RecordRead{true, std::move(refusal)};
    }
    return RecordRead{};
}

// A record read from a fresh one; nothing when it cannot be read or is refused.
template <typename Record>
std::optional<Record> readRecord(SequentialTextReader &reader, const RecordLayout<Record> &layout,
                                 const FieldContext &context)
{
    Record record;
    if (!readRecord(reader, layout, record, context))
        return std::nullopt;
    return record;
}

// How reading a list of records ended.
enum class ListEnd : std::uint8_t {
    TextEnded, // every record was read
    Damaged,   // a record could not be read; those before it were taken
    Full,      // `limit` records were taken and the text goes on
};

// Reads records with `readOne(reader)` (an optional record) until the text
// ends, handing each to `take`.
template <typename ReadOne, typename Take>
ListEnd readRecordList(SequentialTextReader &reader, int limit, ReadOne readOne, Take take)
{
    for (int count = 0; !reader.atEnd(); ++count) {
        if (count >= limit)
            return ListEnd::Full;
        auto record = readOne(reader);
        if (!record)
            return ListEnd::Damaged;
        take(std::move(*record));
    }
    return ListEnd::TextEnded;
}

// The same for records of one layout.
template <typename Record, typename Take>
ListEnd readRecordList(SequentialTextReader &reader, const RecordLayout<Record> &layout, const FieldContext &context,
                       int limit, Take take)
{
    return readRecordList(
        reader, limit, [&](SequentialTextReader &r) { return readRecord(r, layout, context); }, std::move(take));
}

// Runs the write rules: the record as it is written (and kept when the write works).
template <typename Record>
void prepareForWriting(const RecordLayout<Record> &layout, Record &record, const FieldContext &context)
{
    for (const FieldEntry<Record> &field : layout.fields)
        if (field.hasRules(RulePhase::Write))
            (void)applyFieldRules(field, RulePhase::Write, record, context);
}

// What a window changed of a record it showed, laid onto the record as it
// is now: each field whose value in `mine` differs from `base` (the record as
// the window took it) is copied into `current`; every other field of
// `current` stays, with whatever another window saved there meanwhile.
// Returns whether a field was copied.
template <typename Record>
bool applyChangedFields(const RecordLayout<Record> &layout, const Record &base, const Record &mine, Record &current)
{
    bool copied = false;
    const auto take = [&copied](const auto &baseValue, const auto &mineValue, auto &currentValue) {
        if (mineValue == baseValue)
            return;
        currentValue = mineValue;
        copied = true;
    };
    for (const FieldEntry<Record> &field : layout.fields) {
        switch (field.kind) {
        case FieldKind::Int16:
        case FieldKind::Int32:
            take(base.*field.integer, mine.*field.integer, current.*field.integer);
            break;
        case FieldKind::Text:
            take(base.*field.text, mine.*field.text, current.*field.text);
            break;
        case FieldKind::Boolean:
            take(base.*field.boolean, mine.*field.boolean, current.*field.boolean);
            break;
        case FieldKind::Variant:
        case FieldKind::VariantAsNumber:
            take(base.*field.variant, mine.*field.variant, current.*field.variant);
            break;
        }
    }
    return copied;
}

// What the loader would refuse of one record, checked before it is written
// (the loader's own rules, from the same description): a number that does
// not fit the field's width in the file, or a value a check rule of the
// field refuses. None when the record reads back as it is.
template <typename Record>
std::optional<Failure> refusalBeforeWriting(const RecordLayout<Record> &layout, const Record &record)
{
    bool checked = false;
    for (const FieldEntry<Record> &field : layout.fields) {
        if (field.kind == FieldKind::Int16) {
            const int value = record.*field.integer;
            if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
                return FieldIo::refusedNumber(field.name, value, std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max());
        }
        checked = checked || field.hasRules(RulePhase::Check);
    }
    if (!checked)
        return std::nullopt;
    // The checks run on the record as the loader holds it after its rules
    // between fields; on a copy, since a check may also repair.
    Record copy = record;
    if (layout.betweenFields)
        layout.betweenFields(copy);
    for (const FieldEntry<Record> &field : layout.fields) {
        if (!field.hasRules(RulePhase::Check))
            continue;
        for (int i = 0; i < field.ruleCount; ++i) {
            const FieldRule &rule = field.rules[std::size_t(i)];
            if (rule.phase != RulePhase::Check || rule.action != RuleAction::Refuse ||
                (field.kind != FieldKind::Int16 && field.kind != FieldKind::Int32))
                continue;
            const int high = field.highField ? copy.*field.highField : rule.high;
            int value = copy.*field.integer;
            if (FieldIo::applyRule(rule, value, high, FieldContext{}))
                return FieldIo::refusedNumber(field.name, copy.*field.integer, rule.low, high);
        }
        // Repairs of a check run too, as they do when the file is read.
        (void)applyFieldRules(field, RulePhase::Check, copy, FieldContext{});
    }
    return std::nullopt;
}

// Writes one record as it is (run prepareForWriting first where the layout has
// write rules). A record the loader would refuse (refusalBeforeWriting) refuses
// the writer's text: encode() then fails with it and nothing is written.
template <typename Record>
void writeRecord(SequentialTextWriter &writer, const RecordLayout<Record> &layout, const Record &record)
{
    if (std::optional<Failure> refused = refusalBeforeWriting(layout, record))
        writer.refuse(std::move(*refused));
    for (const FieldEntry<Record> &field : layout.fields) {
        switch (field.kind) {
        case FieldKind::Int16:
        case FieldKind::Int32:
            writer.integer(record.*field.integer);
            break;
        case FieldKind::Text:
            writer.text(record.*field.text, field.name);
            break;
        case FieldKind::Boolean:
            writer.boolean(record.*field.boolean);
            break;
        case FieldKind::Variant:
            writer.variant(record.*field.variant, field.name);
            break;
        case FieldKind::VariantAsNumber:
            writer.number((record.*field.variant).toNumber());
            break;
        }
        if (layout.lines == LineShape::ValuePerLine)
            writer.endLine();
    }
    if (layout.lines == LineShape::RecordPerLine)
        writer.endLine();
}

} // namespace scv
