/*
 * Computes and checks membership numbers and looks for a player who already holds one.
 * membershipCheckDigit is the base: validation recomputes the digit and compares it, completion
 * puts it in front, and both take its empty result as a refusal. The duplicate search stands apart
 * and compares texts without checking their validity.
 */
#include "common/MembershipNumbers.h"

namespace scv {

namespace {

// Accepts only ASCII 0 to 9, which the subtraction of '0' in membershipCheckDigit depends on; an
// empty text is not digits.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

} // namespace

QString membershipCheckDigit(const QString &sevenDigits)
{
    static constexpr int Weights[7] = {43, 47, 53, 71, 73, 31, 37};
    if (sevenDigits.size() != 7 || !allDigits(sevenDigits))
        return {};
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (sevenDigits[i].unicode() - '0') * Weights[i];
    // The result lies between 1 and 9, never 0. For 1234567 the weighted sum is 1390, 1390 / 10 is
    // 139, 139 % 9 is 4, and the digit is 5, so the full number is 51234567.
    const int check = (sum / 10) % 9 + 1;
    return QString(QChar(u'0' + check));
}

bool isValidMembershipNumber(const QString &number)
{
    if (number.size() != 8)
        return false;
    const QString check = membershipCheckDigit(number.mid(1));
    // The empty test guards at(0), since seven characters that are not all digits give no check
    // digit.
    return !check.isEmpty() && number.at(0) == check.at(0);
}

bool isValidMembershipNumber(const FileVariant &number)
{
    return isValidMembershipNumber(number.toString());
}

QString completeMembershipNumber(const QString &oldNumber)
{
    const QString trimmed = oldNumber.trimmed();
    if (trimmed.size() < 4 || trimmed.size() > 7 || !allDigits(trimmed))
        return {};
    // Zeros fill the left side before the digit is computed: 1234 becomes 0001234, its sum 458
    // gives digit 1, and the result is 10001234.
    const QString seven = trimmed.rightJustified(7, QLatin1Char('0'));
    return membershipCheckDigit(seven) + seven;
}

bool isPlaceholderMembershipNumber(const QString &number)
{
    return number == QLatin1String("1") || number.startsWith(QLatin1String("JOE"), Qt::CaseInsensitive);
}

int duplicateMembershipHolder(const TournamentData &data, const QString &number, int exceptPlayer)
{
    if (isPlaceholderMembershipNumber(number) || data.header.sanctioned != 1 || data.playerCount() < 1)
        return 0;
    // A deleted player lets his number go, unless a penalty names his record:
    // a new record of him would not have it (he is re-entered instead).
    const auto penalised = [&data](int player) {
        for (const PenaltyRecord &penalty : data.penalties)
            if (!penalty.isFree() && penalty.playerNumber == player)
                return true;
        return false;
    };
    // Returns the lowest matching record number; exceptPlayer is skipped so that a player's own
    // number does not count against him.
    for (int n = 1; n <= data.playerCount(); ++n) {
        if (n == exceptPlayer)
            continue;
        const PlayerRecord &p = data.players[n];
        if (p.membershipNumber.toString().compare(number, Qt::CaseInsensitive) == 0 &&
            (p.status != PlayerStatus::Deleted || penalised(n)))
            return n;
    }
    return 0;
}

} // namespace scv
