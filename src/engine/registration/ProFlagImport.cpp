/*
 * Turns the text of a pro-flag list into flags on the tournament's players and words the outcome.
 * The steps run in order: read builds a sorted list without duplicates and a count of rejected
 * values, apply looks up the players' numbers in it and counts what it set, and report makes text
 * of both results. Nothing is kept between the steps, so the caller carries the results from one
 * to the next.
 */
#include "registration/ProFlagImport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"

#include <QSet>
#include <algorithm>

namespace scv {

ProFlagFile ProFlagImport::read(const QString &text)
{
    ProFlagFile file;
    QSet<QString> seen;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    for (const QString &line : normalized.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        for (QString value : line.split(u',')) {
            value = value.trimmed();
            // The size test keeps a lone quote from passing as a pair; it goes on to the validity
            // check. A pair with nothing between leaves an empty value, which is skipped and not
            // counted as invalid.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            if (value.isEmpty())
                continue;
            if (!isValidMembershipNumber(value)) {
                ++file.invalid;
                continue;
            }
            if (!seen.contains(value)) {
                seen.insert(value);
                file.numbers.append(value);
            }
        }
    }
    // apply looks numbers up with std::binary_search, which needs this ascending order.
    std::sort(file.numbers.begin(), file.numbers.end());
    return file;
}

ProFlagUpdate ProFlagImport::apply(TournamentData &data, const ProFlagFile &file, bool clearOthers)
{
    ProFlagUpdate update;
    auto listed = [&file](const QString &number) {
        return std::binary_search(file.numbers.cbegin(), file.numbers.cend(), number);
    };
    // A single eligible player is updated too.
    for (int p = 1; p <= data.playerCount(); ++p) {
        PlayerRecord &player = data.players[p];
        if (player.status > 98)
            continue;
        // Cut to 8 characters, so a longer stored number is matched by its first eight.
        const QString number = player.membershipNumber.toString().trimmed().left(8);
        if (listed(number)) {
            player.proFlag = 1;
            // Counts players matched, even when the flag was 1 already.
            ++update.enrolledUpdated;
        } else if (clearOthers) {
            player.proFlag = 0;
            ++update.enrolledUpdated;
        }
    }
    update.playersChanged = update.enrolledUpdated > 0;
    if (data.roundsCompleted() == 0) {
        for (int p = 1; p <= data.preRegistrations.count(); ++p) {
            PreRegistration &pre = data.preRegistrations[p];
            const QString number = pre.membershipNumber.toString().trimmed();
            // Nothing is cut here: an entry whose number is not 8 characters long keeps its flag,
            // even with clearOthers.
            if (number.size() != 8)
                continue;
            if (listed(number)) {
                pre.proFlag = 1;
                ++update.preRegistrationsUpdated;
            } else if (clearOthers) {
                pre.proFlag = 0;
                ++update.preRegistrationsUpdated;
            }
        }
    }
    update.preRegistrationsChanged = update.preRegistrationsUpdated > 0;
    return update;
}

QString ProFlagImport::report(const TournamentData &data, const ProFlagFile &file, const ProFlagUpdate &update,
                              const MessageCatalogue &c)
{
    QString text;
    if (update.enrolledUpdated == 0 && update.preRegistrationsUpdated == 0) {
        text = c.message(601) + data.header.numberingSystem + QStringLiteral("s. ") + c.message(602);
    } else {
        if (update.enrolledUpdated > 0)
            text = c.message(598) + QString::number(update.enrolledUpdated) + c.message(599);
        // The line break goes in only when the enrolled count already stands before it.
        if (update.preRegistrationsUpdated > 0)
            text += (text.isEmpty() ? QString() : QStringLiteral("\r\n")) + c.message(600) +
                    QString::number(update.preRegistrationsUpdated) + c.message(599);
    }
    if (file.invalid > 0)
        text += QStringLiteral("\r\n") + QString::number(file.invalid) + c.message(594);
    return text;
}

} // namespace scv
