#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace scv {

struct FileVariant;

// The one text convention of every tournament file. A statement is one line
// of values separated by commas and ended by CR LF; texts are quoted (they
// never hold a double quote), integers and numbers are bare, booleans are
// #TRUE# or #FALSE#, a variant is quoted when it holds text. Readers take the
// values back in order: commas and line ends both end a value, blanks before
// a value are skipped, so a reader does not depend on the line layout.
namespace SequentialText {

// A whole number without fraction, otherwise up to 15 significant digits with
// a period ("2.5", "1E+16").
QString formatNumber(double value);
// The number a text holds when it is a plain decimal number (blanks around it
// allowed), otherwise nothing.
std::optional<double> numericValue(QStringView text);

} // namespace SequentialText

// Builds the text of a file statement by statement; encode() turns it into
// file bytes with the program's code page. A text value that the reader would
// cut (one holding a double quote or a line break), or that holds another
// control character, is refused: encode() then fails naming it (and its
// field when given), so such a file is never written. A text value the code
// page cannot hold fails encode() the same way, naming the value (and its
// field when given), never the file's other contents.
class SequentialTextWriter
{
public:
    void reserve(qsizetype characters) { m_text.reserve(characters); }

    // field: the value's name in the file descriptions ("FirstName"), for refusals.
    SequentialTextWriter &text(const QString &value, const char *field = nullptr);
    SequentialTextWriter &integer(std::int64_t value);
    SequentialTextWriter &number(double value);
    SequentialTextWriter &boolean(bool value);
    SequentialTextWriter &variant(const FileVariant &value, const char *field = nullptr);
    // Ends the statement (CR LF).
    void endLine();

    // The text built so far; meaningful only while refusal() is empty.
    const QString &content() const { return m_text; }
    // Refuses the text: encode() fails with `why` (the first refusal stays).
    void refuse(Failure why)
    {
        if (!m_refusal)
            m_refusal = std::move(why);
    }
    // Why the text cannot be written: the first value refused; none when it can.
    const std::optional<Failure> &refusal() const { return m_refusal; }
    // The file bytes, or the refusal, or the code page's failure.
    Result<QByteArray> encode(const TextCodec &codec) const;

private:
    void separate();

    struct TextValue
    {
        qsizetype start = 0; // of the value, after its opening quote
        qsizetype length = 0;
        const char *field = nullptr;
    };

    QString m_text;
    bool m_lineStarted = false;
    std::optional<Failure> m_refusal;
    QList<TextValue> m_textValues;
};

// Reads values in sequence from the decoded text of a file. Each read returns
// nothing when the file has ended or the value does not fit the field; the
// position then stays after the offending value (as the sequential reader
// does), so callers decide whether to go on. A control character other than
// a tab in a text value reads as a blank.
class SequentialTextReader
{
public:
    explicit SequentialTextReader(QString text) : m_text(std::move(text)) {}

    // True when only blanks and line ends are left.
    bool atEnd();

    std::optional<QString> readText();
    // A 16-bit integer (bare; #TRUE# is -1, #FALSE# 0). Fractions round to even.
    std::optional<int> readInt16();
    std::optional<std::int32_t> readInt32();
    std::optional<double> readNumber();
    std::optional<bool> readBoolean();
    std::optional<FileVariant> readVariant();

    // Values read so far (every read attempt that found a value counts).
    int valuesRead() const { return m_valuesRead; }

private:
    struct Token
    {
        QStringView text;
        bool quoted = false;
    };
    std::optional<Token> next();
    std::optional<double> toNumber(const Token &token) const;

    QString m_text;
    qsizetype m_pos = 0;
    int m_valuesRead = 0;
};

} // namespace scv
