/*
 * Checks field values against the rules of a record layout, and corrects or refuses those a rule
 * applies to. Each applyRule() overload describes its value to holds() as a length, a number or
 * both, then acts on the rule: it changes the value in place, or returns a Failure worded by
 * refusal(). An empty result means that reading may go on, whether or not the value was changed.
 * The context supplies what a rule cannot know by itself, such as the default texts, the country
 * and the file name.
 */
#include "files/RecordLayout.h"

#include "files/TournamentFiles.h"

namespace scv::FieldIo {

namespace {

// The text a fill stands for; nothing when the context has none to give.
std::optional<QString> fillText(Fill fill, const FieldContext &context)
{
    switch (fill) {
    // A numeric fill has no text of its own, so it gives an empty string here. The variant
    // overload handles Fill::Number before it asks for text.
    case Fill::Number:
    case Fill::Empty:
        return QString();
    case Fill::Blank:
        return QStringLiteral(" ");
    case Fill::ZeroText:
        return QStringLiteral("0");
    case Fill::ToBeEntered:
        return context.defaults ? std::optional(context.defaults->toBeEntered) : std::nullopt;
    case Fill::NumberingLabel:
        return context.defaults ? std::optional(context.defaults->numberingLabel) : std::nullopt;
    case Fill::No:
        return context.defaults ? std::optional(context.defaults->no) : std::nullopt;
    case Fill::CurrentYear:
        if (!context.defaults)
            return std::nullopt;
        // Two digits with a leading zero: 2005 gives 5 and then "05".
        return QString::number(context.defaults->currentYear % 100).rightJustified(2, QLatin1Char('0'));
    case Fill::DefaultCountry:
    case Fill::DefaultCountryUpper:
        // A country of one character or none counts as not set. Otherwise the first three
        // characters are taken and then trimmed, so a two-letter code padded with a space loses
        // the space.
        if (context.defaultCountry.size() <= 1)
            return std::nullopt;
        if (fill == Fill::DefaultCountryUpper)
            return context.defaultCountry.left(3).trimmed().toUpper();
        return context.defaultCountry.left(3).trimmed();
    }
    return std::nullopt;
}

// Whether the rule's test holds; `length` and `number` describe the value.
bool holds(const FieldRule &rule, qsizetype length, double number, int high, const FieldContext &context)
{
    switch (rule.test) {
    case RuleTest::Always:
        return true;
    case RuleTest::LengthBelow:
        return length < rule.low;
    case RuleTest::LengthOutside:
        return length < rule.low || length > rule.high;
    case RuleTest::ValueOutside:
        // Both bounds are allowed values. The upper one is the parameter, not rule.high, because
        // the integer overload lets its caller set it.
        return number < rule.low || number > high;
    case RuleTest::DraftPods:
        return context.draftPods;
    case RuleTest::ProFlagUnused:
        return !context.useProFlag;
    }
    return false;
}

Failure refusal(const FieldRule &rule, const QString &value, const FieldContext &context)
{
    // A rule without a detail text shows the bare value. The file name is filled in first, so a
    // value that itself contains "{file}" is shown as it is.
    QString detail = QString::fromLatin1(rule.detail ? rule.detail : "{value}");
    detail.replace(QLatin1String("{file}"), context.fileName);
    detail.replace(QLatin1String("{value}"), value);
    return Failure{rule.message, detail};
}

} // namespace

Failure refusedNumber(const char *field, std::int64_t value, std::int64_t low, std::int64_t high)
{
    // A lower bound at the smallest int is no real limit, so the text names the upper one alone.
    // Bounds 1 and 99 give "from 1 to 99".
    const QString allowed = low <= std::numeric_limits<int>::min() ? QStringLiteral("at most %1").arg(high)
                                                                   : QStringLiteral("from %1 to %2").arg(low).arg(high);
    return Failure{0, QStringLiteral("%1 %2 cannot be saved: the file takes %3 there, and the tournament would not "
                                     "open again with it.")
                          .arg(QString::fromLatin1(field))
                          .arg(value)
                          .arg(allowed)};
}

bool readInteger(SequentialTextReader &reader, FieldKind kind, int &value)
{
    // Every kind other than Int32 is read as a 16-bit number. On failure value keeps what it held.
    const std::optional<int> read = kind == FieldKind::Int32 ? reader.readInt32() : reader.readInt16();
    if (read)
        value = *read;
    return read.has_value();
}

std::optional<Failure> applyRule(const FieldRule &rule, int &value, int high, const FieldContext &context)
{
    // The length is passed as 0, so only tests on the number or the context say anything about an
    // integer.
    if (!holds(rule, 0, value, high, context))
        return std::nullopt;
    if (rule.action == RuleAction::Refuse)
        return refusal(rule, QString::number(value), context);
    Q_ASSERT(rule.action == RuleAction::Replace && rule.fill == Fill::Number);
    value = rule.number;
    return std::nullopt;
}

std::optional<Failure> applyRule(const FieldRule &rule, QString &value, const FieldContext &context)
{
    if (!holds(rule, value.size(), 0, rule.high, context))
        return std::nullopt;
    switch (rule.action) {
    case RuleAction::Replace:
        // When the context has no text to give, the value stays as read and this is not a failure.
        if (std::optional<QString> fill = fillText(rule.fill, context))
            value = std::move(*fill);
        break;
    case RuleAction::Cut:
        value = value.left(rule.number);
        break;
    case RuleAction::Pad:
        // Cutting before padding makes the length exact: with number 3, "abcd" becomes "abc" and
        // "ab" gains one space.
        value = value.left(rule.number).leftJustified(rule.number, QLatin1Char(' '));
        break;
    case RuleAction::Refuse:
        return refusal(rule, value, context);
    }
    return std::nullopt;
}

std::optional<Failure> applyRule(const FieldRule &rule, FileVariant &value, const FieldContext &context)
{
    const QString text = value.toString();
    // A variant is tested both ways, by the length of its text and by its numeric value.
    if (!holds(rule, text.size(), value.toNumber(), rule.high, context))
        return std::nullopt;
    if (rule.action == RuleAction::Refuse)
        return refusal(rule, text, context);
    Q_ASSERT(rule.action == RuleAction::Replace);
    // The fill decides the new type: Fill::Number makes the variant a number, the others make it
    // text.
    if (rule.fill == Fill::Number)
        value = FileVariant::fromNumber(rule.number);
    else if (std::optional<QString> fill = fillText(rule.fill, context))
        value = FileVariant::fromText(*fill);
    return std::nullopt;
}

std::optional<Failure> applyRule(const FieldRule &rule, bool &value, const FieldContext &context)
{
    // True counts as -1 and false as 0, so a range of 0 to 0 catches true alone. As a replacement,
    // any number but 0 means true.
    if (!holds(rule, 0, value ? -1 : 0, rule.high, context))
        return std::nullopt;
    if (rule.action == RuleAction::Refuse)
        return refusal(rule, value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"), context);
    Q_ASSERT(rule.action == RuleAction::Replace && rule.fill == Fill::Number);
    value = rule.number != 0;
    return std::nullopt;
}

} // namespace scv::FieldIo
