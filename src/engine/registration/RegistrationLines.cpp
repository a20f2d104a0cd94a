/*
 * Builds the text lines of the enrolled and pre-registered lists from the tournament records, and
 * takes names back out of such lines. Both kinds of line begin with a name cut to a fixed width
 * and a TAB; the header's settings decide which value fills the single code column. Pre-registered
 * lines join the two names with an asterisk, which preRegisteredNamePart writes and splitNamePart
 * looks for, so the two must change together. List order is worked out from the finished lines, so
 * a change to a column can also change the order.
 */
#include "registration/RegistrationLines.h"

#include "catalogue/MessageCatalogue.h"

#include <algorithm>

namespace scv::RegistrationLines {

namespace {

const QChar Tab = QLatin1Char('\t');

// Any teamEvent value other than 1 counts as an individual event.
bool isIndividual(const TournamentHeader &header)
{
    return header.teamEvent != 1;
}

// Gives 9 blanks when the event is not sanctioned or the number is empty, so that the columns
// after it stay in place. An 8-digit number gets one leading blank.
QString membershipColumn(const TournamentHeader &header, const FileVariant &membershipNumber)
{
    const QString text = membershipNumber.toString();
    if (header.sanctioned == 1 && !text.isEmpty())
        return rightAligned(text, 9);
    return QString(9, QLatin1Char(' '));
}

} // namespace

// "42" in width 4 becomes two blanks and "42", while "12345" in width 4 comes back whole and
// pushes the later columns to the right.
QString rightAligned(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString playerStatusText(int status, const MessageCatalogue &catalogue)
{
    // Within this range the status is itself the round number, so it is printed as it stands after
    // the message.
    if (status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::LastDroppedRound)
        return QLatin1Char(' ') + catalogue.message(39) + QString::number(status);
    if (status == PlayerStatus::MissedCut)
        return QLatin1Char(' ') + catalogue.message(189);
    if (status == PlayerStatus::Deleted)
        return QLatin1Char(' ') + catalogue.message(38);
    if (status == PlayerStatus::Disqualified)
        return QStringLiteral(" DQ");
    return {};
}

QString enrolledPlayerLine(const TournamentData &data, int number, const MessageCatalogue &catalogue, bool withByes)
{
    const TournamentHeader &header = data.header;
    const PlayerRecord &player = data.players[number];
    QString line = player.displayName.left(EnrolledNameWidth) + Tab;
    line += rightAligned(QString::number(number), 4);
    line += membershipColumn(header, player.membershipNumber);
    // A player who is not active gets the status text in place of the code and byes columns, so
    // the line ends here.
    if (player.status != PlayerStatus::Active) {
        line += playerStatusText(player.status, catalogue);
        return line;
    }
    QString code;
    // The first setting that applies wins, since there is room for one code. enrolledListHeading
    // tests the same settings in the same order; a change to one chain needs the same change in
    // the other, or the heading names the wrong column.
    if (header.spreadCodes == 1 || header.useClanCodes == 1)
        code = player.code;
    else if (header.useProFlag == 1 && isIndividual(header))
        code = QString::number(player.proFlag);
    else if (header.ageModifiedSwiss == 1)
        code = QString::number(player.groupOrSeat);
    else if (header.circuitSeededElimination)
        code = QString::number(player.startPoints);
    else if (isIndividual(header))
        code = header.useCountryCodes && player.country.size() >= 2 ? player.country : QString();
    else
        code = QString::number(player.teamNumber);
    line += rightAligned(code, 5);
    if (!header.singleElimination && withByes) {
        // The last column holds the awarded byes in an individual event and groupOrSeat in a team
        // event.
        const int value = isIndividual(header) ? player.awardedByes : player.groupOrSeat;
        line += rightAligned(QString::number(value), 5);
    }
    return line;
}

QString enrolledListHeading(const TournamentData &data, const MessageCatalogue &catalogue)
{
    const TournamentHeader &header = data.header;
    QString heading = catalogue.message(696);
    const bool individual = isIndividual(header);
    // Follows the order of the code chain in enrolledPlayerLine. A team event that matches none of
    // these adds nothing here and gets its titles from the last step below.
    if (header.spreadCodes == 1)
        heading += QStringLiteral("  ") + catalogue.message(1327) + QLatin1Char(' ');
    else if (header.useClanCodes == 1)
        heading += QLatin1Char(' ') + catalogue.message(1567) + QStringLiteral("  ");
    else if (header.useProFlag == 1 && individual)
        heading += rightAligned(catalogue.message(1664), 6) + QLatin1Char(' ');
    else if (header.ageModifiedSwiss == 1)
        heading += QLatin1Char(' ') + catalogue.message(1565) + QLatin1Char(' ');
    else if (header.circuitSeededElimination)
        heading += QStringLiteral(" CW-Points");
    else if (individual)
        heading += header.useCountryCodes ? rightAligned(catalogue.message(832), 6) + QLatin1Char(' ')
                                          : QString(6, QLatin1Char(' '));
    if (individual && !header.singleElimination && !header.circuitSeededElimination)
        heading += QLatin1Char(' ') + catalogue.message(35);
    else if (!individual)
        heading += QLatin1Char(' ') + catalogue.message(780) + QLatin1Char(' ') + catalogue.message(1273);
    return heading;
}

QString preRegisteredNamePart(const QString &firstName, const QString &lastName, int nameOrder)
{
    QString name;
    // A first name that is a single blank counts as missing. With nameOrder 1, "Ann" and "Smith"
    // give "Smith*Ann"; otherwise they give "Ann*Smith".
    if (!firstName.isEmpty() && firstName != QLatin1String(" "))
        name = nameOrder == 1 ? lastName + QLatin1Char('*') + firstName : firstName + QLatin1Char('*') + lastName;
    else
        name = QLatin1Char('*') + lastName;
    return name.left(NameWidth) + Tab;
}

QString preRegisteredPlayerLine(const TournamentData &data, int index)
{
    const TournamentHeader &header = data.header;
    const PreRegistration &record = data.preRegistrations[index];
    QString line = preRegisteredNamePart(record.firstName, record.lastName, header.nameOrder);
    line += membershipColumn(header, record.membershipNumber);
    QString code;
    // The same precedence as in enrolledPlayerLine, but without a team number at the end: when
    // nothing applies, the code stays empty and fills its column with 5 blanks.
    if (header.spreadCodes == 1 || header.useClanCodes == 1)
        code = record.code.toString();
    else if (header.useProFlag == 1 && isIndividual(header))
        code = QString::number(record.proFlag);
    else if (header.ageModifiedSwiss == 1)
        code = QString::number(record.ageGroup);
    else if (header.circuitSeededElimination)
        code = QString::number(record.number);
    else if (header.useCountryCodes && record.country.size() >= 2)
        code = record.country;
    line += rightAligned(code, 5);
    if (!header.singleElimination && isIndividual(header))
        line += rightAligned(QString::number(record.awardedByes), 5);
    return line;
}

QString awardedByeEnrolledLine(const TournamentData &data, int index, int player)
{
    const TournamentHeader &header = data.header;
    const PreRegistration &record = data.preRegistrations[index];
    // Language 2 keeps the first name in front even when nameOrder is 1.
    const bool lastNameFirst = header.nameOrder == 1 && header.language != 2;
    const QString name = lastNameFirst ? record.lastName.trimmed() + QStringLiteral(", ") + record.firstName.trimmed()
                                       : record.firstName.trimmed() + QLatin1Char(' ') + record.lastName.trimmed();
    const QString pin =
        header.sanctioned == 1 ? rightAligned(record.membershipNumber.toString(), 9) : QString(9, QLatin1Char(' '));
    // The 5 blanks stand where enrolledPlayerLine puts the code, so the byes land in the same
    // column as on its lines.
    return name.left(EnrolledNameWidth) + Tab + rightAligned(QString::number(player), 4) + pin +
           QString(5, QLatin1Char(' ')) + rightAligned(QString::number(record.awardedByes), 5);
}

bool sortsBefore(const QString &line, const QString &other)
{
    // Case decides only between lines that are otherwise equal: "Adam" and "adam" tie in the first
    // comparison, and the second puts "Adam" first because capitals have the lower character
    // codes.
    const int byCase = line.compare(other, Qt::CaseInsensitive);
    return byCase != 0 ? byCase < 0 : line < other;
}

QList<int> preRegisteredListOrder(const TournamentData &data, int fresh)
{
    QList<QPair<QString, int>> lines;
    // std::lower_bound finds the first place not before the new line, so a line goes in ahead of
    // its equals: if records 2 and 5 have the same line, the order is 5, 2. Both the search and
    // that rule rely on the list being sorted after every insert.
    auto insert = [&lines](const QString &line, int index) {
        const auto at = std::lower_bound(
            lines.begin(), lines.end(), line,
            [](const QPair<QString, int> &listed, const QString &text) { return sortsBefore(listed.first, text); });
        lines.insert(at, qMakePair(line, index));
    };
    for (int i = 1; i <= data.preRegistrations.count(); ++i) {
        if (i != fresh)
            insert(preRegisteredPlayerLine(data, i), i);
    }
    // Inserted after all the others, so it also stands ahead of an equal line. The name part alone
    // is a prefix of the full line for the same names and therefore sorts before it.
    if (data.preRegistrations.contains(fresh)) {
        const PreRegistration &record = data.preRegistrations[fresh];
        insert(preRegisteredNamePart(record.firstName, record.lastName, data.header.nameOrder), fresh);
    }
    QList<int> order;
    for (const auto &line : lines)
        order.append(line.second);
    return order;
}

SplitName splitNamePart(const QString &line, int nameOrder)
{
    // A name part of the full 28 characters has its TAB just past this cut, so finding none is
    // normal. A shorter one is followed by a TAB and columns, which the next step removes:
    // "Ann*Smith", a TAB and a number leave "Ann*Smith".
    QString text = line.left(NameWidth).trimmed();
    const qsizetype tab = text.indexOf(Tab);
    if (tab >= 0)
        text = text.left(tab);
    SplitName result;
    if (text.startsWith(QLatin1Char('*'))) {
        const QString rest = text.mid(1);
        if (nameOrder == 1)
            result.firstName = rest;
        else
            result.lastName = rest;
        result.displayName = rest.left(NameWidth);
        return result;
    }
    // The first asterisk separates the names; a later one stays in the second name. Blanks around
    // it are kept in the two names and trimmed for the display name only.
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const QString before = text.left(star);
        const QString after = text.mid(star + 1);
        if (nameOrder == 1) {
            result.lastName = before;
            result.firstName = after;
        } else {
            result.firstName = before;
            result.lastName = after;
        }
        result.displayName = enrolledDisplayName(result.firstName.trimmed(), result.lastName.trimmed(), nameOrder);
        return result;
    }
    // Without an asterisk the whole text is taken as the last name. This also happens when the
    // name in front fills all 28 characters and the cut dropped the asterisk.
    result.lastName = text;
    result.displayName = text.left(NameWidth);
    return result;
}

QString enrolledDisplayName(const QString &firstName, const QString &lastName, int nameOrder)
{
    const QString name =
        nameOrder == 1 ? lastName + QStringLiteral(", ") + firstName : firstName + QLatin1Char(' ') + lastName;
    // The separator counts towards the 28 characters: with nameOrder 1, a last name of 20 leaves
    // room for 6 characters of the first name.
    return name.left(NameWidth);
}

QString preRegisteredDisplayName(const QString &firstName, const QString &lastName, int nameOrder)
{
    QString name;
    if (nameOrder == 1)
        name = lastName.isEmpty() ? firstName : lastName + QStringLiteral(", ") + firstName;
    else
        name = firstName.isEmpty() ? lastName : firstName + QLatin1Char(' ') + lastName;
    return name.left(NameWidth);
}

} // namespace scv::RegistrationLines
