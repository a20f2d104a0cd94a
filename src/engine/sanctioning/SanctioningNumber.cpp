/*
 * Checks sanctioning numbers, splits them into the three box texts and joins edited boxes back
 * into a number. The event and round tests share hasShape, while split looks only at the length
 * and so also yields parts for a malformed number. The boxes then go through invalidPart, whose 0
 * result rebuild relies on, since rebuild tests little itself. Numeric reading goes through
 * SequentialText::numericValue.
 */
#include "sanctioning/SanctioningNumber.h"

#include "files/SequentialText.h"
#include "standings/NumberPicture.h"

#include <cmath>

namespace scv::SanctioningNumber {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Unreadable text counts as 0, just like a real "0"; callers that must tell them apart ask
// isNumeric first.
double valueOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}

// Checks the shape shared by both tests; tailFrom is where the numeric tail starts (0-based).
bool hasShape(const QString &n, bool tailAsWhole)
{
    // The length comes first because the at() calls below need those positions to exist.
    if (n.length() != 11 && n.length() != 12)
        return false;
    if (n.at(2) != u'-' || n.at(5) != u'-')
        return false;
    if (!isNumeric(n.mid(3, 2)))
        return false;
    const QChar first = n.at(0);
    if (!isDigit(first) && first != u'W' && first != u'w')
        return false;
    if (!isNumeric(n.mid(1, 1)))
        return false;
    // With a leading digit the first two characters must also read as one number; after a W only
    // the second one counts.
    if (isDigit(first) && !isNumeric(n.left(2)))
        return false;
    const QString tail = tailAsWhole ? n.mid(6) : n.right(n.length() == 11 ? 5 : 6);
    return isNumeric(tail);
}

} // namespace

bool isNumeric(const QString &text)
{
    return SequentialText::numericValue(text).has_value();
}

bool isValidForEvent(const QString &number)
{
    return number == QStringLiteral("1") || hasShape(number, true);
}

bool isValidForRound(const QString &number)
{
    return hasShape(number, false);
}

Split split(const QString &number)
{
    Split result;
    if (number.length() != 11 && number.length() != 12)
        return result;
    result.ok = true;
    const double lead = valueOf(number.left(2));
    if (isNumeric(number.left(2)) && lead > 0)
        result.parts.first = NumberPicture::zeros(lead, 2, 0);
    else if (number.at(0).toUpper() == u'W')
        result.parts.first = QStringLiteral("W") + NumberPicture::zeros(valueOf(number.mid(1, 1)), 1, 0);
    else
        result.parts.first = QStringLiteral("00");
    result.parts.second = NumberPicture::zeros(valueOf(number.mid(3, 2)), 2, 0);
    if (number.length() == 11) {
        result.parts.third = NumberPicture::zeros(valueOf(number.right(5)), 5, 0);
    } else if (number.at(6) != u'0') {
        // A seventh character other than "0" means all six tail characters are kept.
        result.parts.third = NumberPicture::whole(valueOf(number.right(6)));
    } else {
        // Drops the zero at index 6: "01-02-012345" becomes "01-02-12345", with "12345" for the
        // third box.
        result.shortened = number.left(6) + number.right(5);
        result.parts.third = NumberPicture::whole(valueOf(number.right(5)));
    }
    return result;
}

int invalidPart(const Parts &parts)
{
    // Zero is accepted here, unlike in the other two boxes, so the "00" that split falls back to
    // passes.
    const bool firstOk = isNumeric(parts.first) || (parts.first.length() == 2 && parts.first.at(0).toUpper() == u'W' &&
                                                    isDigit(parts.first.at(1)));
    if (!firstOk)
        return 1;
    if (!isNumeric(parts.second) || valueOf(parts.second) == 0)
        return 2;
    if (!isNumeric(parts.third) || valueOf(parts.third) == 0)
        return 3;
    return 0;
}

QString rebuild(const Parts &parts)
{
    QString number;
    if (isNumeric(parts.first))
        number = NumberPicture::zeros(valueOf(parts.first), 2, 0);
    else
        number = QStringLiteral("W") + NumberPicture::zeros(valueOf(parts.first.right(1)), 1, 0);
    number += u'-' + NumberPicture::zeros(valueOf(parts.second), 2, 0) + u'-';
    // Only a six-character box keeps a six-digit tail; a shorter one is padded, so "345" gives
    // "00345".
    if (parts.third.length() == 6)
        number += NumberPicture::whole(valueOf(parts.third));
    else
        number += NumberPicture::zeros(valueOf(parts.third), 5, 0);
    return number;
}

QString reportFileName(const QString &number)
{
    QString name;
    for (const QChar c : number.trimmed().toUpper()) {
        if (c == u'-' || c == u':' || isDigit(c) || (c >= u'A' && c <= u'Z'))
            name += c;
    }
    return name;
}

} // namespace scv::SanctioningNumber
