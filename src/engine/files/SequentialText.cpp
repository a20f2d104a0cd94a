/*
 * Turns values into the comma-separated text of the tournament files and back. The writer appends
 * to one string and remembers the first refusal and the place of each text value, so problems come
 * out only in encode(), which can name the value at fault. The typed reads of the reader go
 * through next(), which cuts one token and its separator from the text before anyone interprets
 * it; a value of the wrong type is therefore consumed all the same. Numbers read from a file
 * follow the strict decimal grammar of numericValue(), whatever the system's locale.
 */
#include "files/SequentialText.h"

#include "files/FieldText.h"
#include "files/TournamentData.h"

#include <cmath>
#include <limits>

namespace scv {

namespace SequentialText {

QString formatNumber(double value)
{
    // The bound keeps the cast to long long defined, and doubles of this size hold whole numbers
    // exactly. Minus zero comes out as a plain 0.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    QString text = QString::number(value, 'g', 15);
    // QString::number() writes a small e, the files a capital one: 1e16 is too large for the
    // branch above, becomes "1e+16" here and leaves as "1E+16".
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0)
        text[e] = QLatin1Char('E');
    return text;
}

std::optional<double> numericValue(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Fast path for the plain integers that make up almost every file.
    if (trimmed.size() <= 10) {
        // With ten characters at most the sum stays far inside long long. "-12" starts at index 1
        // and gives -12; a lone "-" has nothing after the sign and goes on to the full scan, which
        // refuses it for want of digits.
        qsizetype i = trimmed[0] == QLatin1Char('-') ? 1 : 0;
        if (i < trimmed.size()) {
            long long value = 0;
            for (; i < trimmed.size(); ++i) {
                const char16_t c = trimmed[i].unicode();
                if (c < u'0' || c > u'9')
                    break;
                value = value * 10 + (c - u'0');
            }
            // Reached only when each character after the sign was a digit. "2.5" stops at its
            // period and is left to the full scan.
            if (i == trimmed.size())
                return double(trimmed[0] == QLatin1Char('-') ? -value : value);
        }
    }
    // Plain decimal only: an optional sign, digits with at most one period,
    // an optional exponent. No thousands separators, no hex, no inf/nan.
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    if (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+'))
        ++i;
    bool digits = false;
    bool period = false;
    // A second period ends this loop instead of failing at once: "1.2.3" stops at index 3 of 5 and
    // is refused below because characters are left over.
    for (; i < n; ++i) {
        const QChar c = trimmed[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !period)
            period = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    if (i < n && (trimmed[i] == QLatin1Char('e') || trimmed[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
            ++i;
        bool expDigits = false;
        for (; i < n && trimmed[i] >= QLatin1Char('0') && trimmed[i] <= QLatin1Char('9'); ++i)
            expDigits = true;
        // "1E" and "1E+" announce an exponent without giving one and are refused.
        if (!expDigits)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // The grammar says nothing about size: "1E999" passes the scan but does not fit a double, so
    // the result is checked as well.
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace SequentialText

void SequentialTextWriter::separate()
{
    // The comma goes before a value, not after it, so a statement never ends in one. endLine()
    // clears the flag for the next statement.
    if (m_lineStarted)
        m_text += QLatin1Char(',');
    m_lineStarted = true;
}

SequentialTextWriter &SequentialTextWriter::text(const QString &value, const char *field)
{
    if (!m_refusal && !FieldText::fits(value)) {
        QString shown = value;
        // CR LF is replaced before the single characters, so that one line break is shown as one
        // bar and not two.
        shown.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(u'\r', u'|').replace(u'\n', u'|');
        m_refusal = Failure{0, QStringLiteral("\"%1\" cannot be saved: a name or text of the tournament files may not "
                                              "hold a double quote or a line break (shown as |).")
                                   .arg(shown)};
    }
    // Looked at only while nothing is refused, so a value that failed the check above keeps that
    // message.
    if (!m_refusal && FieldText::holdsControl(value)) {
        const QString quoted = QStringLiteral("\"%1\"").arg(FieldText::shown(value));
        m_refusal =
            Failure{0, QStringLiteral("%1 cannot be saved: a name or text of the tournament files may not hold "
                                      "a control character (shown as %2).")
                           .arg(field != nullptr ? QString::fromLatin1(field) + QLatin1Char(' ') + quoted : quoted,
                                QString(QChar::ReplacementCharacter))};
    }
    separate();
    m_text += QLatin1Char('"');
    // Taken after the opening quote was appended, so the start is the index of the value's first
    // character: "Ann" as the first value of a file has start 1 and length 3. Only the pointer to
    // the field name is kept; the name must outlive the writer, as a string literal does.
    m_textValues.append({m_text.size(), value.size(), field});
    m_text += value;
    m_text += QLatin1Char('"');
    return *this;
}

SequentialTextWriter &SequentialTextWriter::integer(std::int64_t value)
{
    separate();
    m_text += QString::number(value);
    return *this;
}

SequentialTextWriter &SequentialTextWriter::number(double value)
{
    separate();
    m_text += SequentialText::formatNumber(value);
    return *this;
}

SequentialTextWriter &SequentialTextWriter::boolean(bool value)
{
    separate();
    m_text += value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return *this;
}

SequentialTextWriter &SequentialTextWriter::variant(const FileVariant &value, const char *field)
{
    // A text goes out quoted even when it looks like a number, which is how readVariant() tells
    // the text "12" from the number 12.
    if (value.isText)
        return text(value.text, field);
    return number(value.number);
}

Result<QByteArray> SequentialTextWriter::encode(const TextCodec &codec) const
{
    if (m_refusal)
        return *m_refusal;
    Result<QByteArray> bytes = codec.encode(m_text);
    if (bytes)
        return bytes;
    // Only a text value can hold what the code page cannot: name that one.
    const qsizetype at = codec.firstUnencodable(m_text);
    for (const TextValue &value : m_textValues) {
        // The range is half open: with start 1 and length 3 it covers the indexes 1 to 3. An empty
        // value covers none.
        if (at < value.start || at >= value.start + value.length)
            continue;
        const QString text = m_text.mid(value.start, value.length);
        const QString cannot =
            QStringLiteral("cannot be written in code page %1").arg(QString::fromLatin1(codec.name()));
        if (value.field == nullptr)
            return Failure{0, QStringLiteral("\"%1\" %2").arg(text, cannot)};
        return Failure{0, QStringLiteral("%1 \"%2\" %3").arg(QString::fromLatin1(value.field), text, cannot)};
    }
    // No text value covers the place, so the codec's own failure is handed on.
    return bytes;
}

void SequentialTextWriter::endLine()
{
    m_text += QLatin1String("\r\n");
    m_lineStarted = false;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

bool SequentialTextReader::atEnd()
{
    // Works on a copy of the position, so asking consumes nothing. A comma that is left counts as
    // content, while the character 0x1A does not.
    qsizetype p = m_pos;
    while (p < m_text.size() && (isBlank(m_text[p]) || isLineEnd(m_text[p]) || m_text[p] == QChar(0x1A)))
        ++p;
    return p >= m_text.size();
}

// Cuts the next value and the one separator behind it. "5,,7" gives three tokens, the middle one
// empty, but a separator at the very end of the text is not followed by another empty value.
std::optional<SequentialTextReader::Token> SequentialTextReader::next()
{
    const qsizetype n = m_text.size();
    // Read through a const view: indexing the QString itself checks for a
    // detach at every character.
    const QStringView text(m_text);
    while (m_pos < n && isBlank(text[m_pos]))
        ++m_pos;
    if (m_pos >= n)
        return std::nullopt;

    // The token's text is a view into m_text, not a copy, so callers turn it into a QString before
    // handing it out.
    Token token;
    if (text[m_pos] == QLatin1Char('"')) {
        const qsizetype start = m_pos + 1;
        // Commas and line ends inside the quotes belong to the value. Without a closing quote the
        // value runs to the end of the text.
        qsizetype close = text.indexOf(QLatin1Char('"'), start);
        if (close < 0)
            close = n;
        token.text = text.mid(start, close - start);
        token.quoted = true;
        m_pos = close < n ? close + 1 : n;
        // Anything between the closing quote and the separator is skipped.
        while (m_pos < n && text[m_pos] != QLatin1Char(',') && !isLineEnd(text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && text[m_pos] != QLatin1Char(',') && !isLineEnd(text[m_pos]))
            ++m_pos;
        // Blanks in front were skipped already, so this drops those behind a bare value; a quoted
        // text keeps its own.
        token.text = text.mid(start, m_pos - start).trimmed();
    }
    // Consume one separator: a comma, or a line end (CR LF, CR or LF).
    if (m_pos < n) {
        if (text[m_pos] == QLatin1Char(',')) {
            ++m_pos;
        } else if (text[m_pos] == QLatin1Char('\r')) {
            ++m_pos;
            // Both characters are taken as one separator, otherwise the LF would be read as an
            // extra empty value at the next call.
            if (m_pos < n && text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
        } else if (text[m_pos] == QLatin1Char('\n')) {
            ++m_pos;
        }
    }
    ++m_valuesRead;
    return token;
}

std::optional<double> SequentialTextReader::toNumber(const Token &token) const
{
    if (!token.quoted) {
        if (token.text.isEmpty())
            return 0.0; // an empty field reads as zero
        if (token.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (token.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    // Quoted digits count as a number too, but a quoted empty text gives nothing, unlike the empty
    // bare field above.
    return SequentialText::numericValue(token.text);
}

std::optional<QString> SequentialTextReader::readText()
{
    const std::optional<Token> token = next();
    if (!token)
        return std::nullopt;
    // A control character in a stored text (the writer refuses one) reads
    // as a blank, so that the file can be written again.
    return FieldText::withoutControls(token->text.toString());
}

std::optional<double> SequentialTextReader::readNumber()
{
    const std::optional<Token> token = next();
    if (!token)
        return std::nullopt;
    return toNumber(*token);
}

namespace {

template <typename Int> std::optional<Int> roundToInteger(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value); // to nearest, ties to even
    // The range is tested after rounding: for 16 bits 32767.4 becomes 32767 and fits, 32767.5
    // becomes 32768 and is refused. The limits convert to double exactly for 16 and 32 bits, which
    // a 64-bit maximum would not.
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<int> SequentialTextReader::readInt16()
{
    // The end of the file and a value out of range both give nothing; valuesRead() has grown only
    // in the second case.
    const std::optional<std::int16_t> value = roundToInteger<std::int16_t>(readNumber());
    if (!value)
        return std::nullopt;
    return int(*value);
}

std::optional<std::int32_t> SequentialTextReader::readInt32()
{
    return roundToInteger<std::int32_t>(readNumber());
}

std::optional<bool> SequentialTextReader::readBoolean()
{
    const std::optional<Token> token = next();
    if (!token)
        return std::nullopt;
    // The word True is taken only in quotes. Bare, it falls through to toNumber() and gives
    // nothing.
    if (token->text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        (token->quoted && token->text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0))
        return true;
    if (token->text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        (token->quoted && token->text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0))
        return false;
    // Any number but zero is true, and an empty bare field is false because toNumber() reads it as
    // 0.
    const std::optional<double> value = toNumber(*token);
    if (!value)
        return std::nullopt;
    return *value != 0.0;
}

std::optional<FileVariant> SequentialTextReader::readVariant()
{
    const std::optional<Token> token = next();
    if (!token)
        return std::nullopt;
    // A bare value that is no number, such as #TRUE#, comes back as text, and so does an empty
    // field.
    if (!token->quoted && !token->text.isEmpty()) {
        if (const std::optional<double> value = SequentialText::numericValue(token->text))
            return FileVariant::fromNumber(*value);
    }
    return FileVariant::fromText(FieldText::withoutControls(token->text.toString()));
}

} // namespace scv
