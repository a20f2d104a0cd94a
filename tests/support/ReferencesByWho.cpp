#include "support/ReferencesByWho.h"

#include "files/RoundTableText.h"
#include "files/SequentialText.h"
#include "files/TournamentFileSet.h"

#include <QRegularExpression>

namespace scv::test {

namespace {

const QString NoOne = QStringLiteral(" (no one)");
const QString Deleted = QStringLiteral(", deleted");

bool isTeamEvent(const TournamentData &d)
{
    return d.header.teamEvent == 1;
}

// A person as every kind of record names him: first and last name and
// membership number, the same for a player, a pre-registration and a member
// of a pre-registered team.
QString personNamed(const QString &first, const QString &last, const FileVariant &membership)
{
    return QStringLiteral("%1 %2 (%3)").arg(first, last, membership.toString());
}

QString withoutDeleted(const QString &who)
{
    return who.endsWith(Deleted) ? who.chopped(Deleted.size()) : who;
}

// The judge of a penalty as its text names him: the text after the
// membership number the judge list gave it.
QString judgeNamed(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank > 0 && std::all_of(trimmed.cbegin(), trimmed.cbegin() + blank, [](QChar c) { return c.isDigit(); }))
        return trimmed.mid(blank + 1).trimmed();
    return trimmed;
}

// The judges of the files: the head judge of the header and the rows of the
// judge file, by name.
QStringList judgesOf(const WalkFiles &files)
{
    QStringList judges;
    if (!files.records.header.headJudgeName.trimmed().isEmpty())
        judges << files.records.header.headJudgeName.trimmed();
    static const QRegularExpression row(QStringLiteral(R"re(^\s*(\d+)\s*,\s*"(.*)"\s*$)re"));
    for (const QString &line : files.text("judg").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch() && m.captured(1) != QLatin1String("0") && !m.captured(2).trimmed().isEmpty())
            judges << m.captured(2).trimmed();
    }
    return judges;
}

SavedReference keyed(const QString &kind, const QString &where, const QString &who, const QString &holder = {})
{
    return SavedReference{kind, where, who, holder};
}

QString pairOf(const TournamentData &d, int a, int b)
{
    return QStringLiteral("%1 v %2").arg(entrantOf(d, a), entrantOf(d, b));
}

QString personPair(const TournamentData &d, int a, int b)
{
    return QStringLiteral("%1 v %2").arg(personOf(d, a), personOf(d, b));
}

QString teamPair(const TournamentData &d, int a, int b)
{
    return QStringLiteral("%1 v %2").arg(teamOf(d, a), teamOf(d, b));
}

QList<SavedReference> penalties(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    for (int slot = 1; slot <= d.penalties.count(); ++slot) {
        const PenaltyRecord &p = d.penalties[slot];
        if (p.isFree())
            continue;
        const QString where = QStringLiteral("slot %1").arg(slot);
        refs << keyed(QStringLiteral("penalty"), where, personOf(d, p.playerNumber));
        refs << keyed(QStringLiteral("penalty judge"), where, judgeNamed(p.judge));
    }
    return refs;
}

QList<SavedReference> pods(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            if (const int player = d.pods.seat(pod, seat); player != 0)
                refs << SavedReference{QStringLiteral("pod %1").arg(pod), {}, personOf(d, player), {}};
        }
    }
    return refs;
}

QList<SavedReference> players(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    if (!isTeamEvent(d))
        return refs;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const PlayerRecord &p = d.players[n];
        if (PlayerStatus::isDeleted(p.status) || p.teamNumber == 0)
            continue;
        const QString who = personOf(d, n);
        refs << keyed(QStringLiteral("team member"), who, teamOf(d, p.teamNumber), who);
    }
    return refs;
}

QList<SavedReference> teams(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    for (int t = 1; t <= d.teamCount(); ++t) {
        const TeamRecord &team = d.teams[t];
        const QString who = teamOf(d, t);
        const int seats[] = {team.seatA, team.seatB, team.seatC};
        for (int s = 0; s < 3; ++s) {
            if (seats[s] != 0)
                refs << keyed(QStringLiteral("team seat"), QStringLiteral("%1 seat %2").arg(who, QChar(u'A' + s)),
                              personOf(d, seats[s]), who);
        }
    }
    return refs;
}

QList<SavedReference> preRegisteredTeams(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    for (int t = 1; t <= d.preRegisteredTeams.count(); ++t) {
        const PreRegisteredTeam &team = d.preRegisteredTeams[t];
        const QString holder =
            QStringLiteral("pre-registered team %1 of %2 (%3)").arg(team.name, team.city, team.country);
        for (int m = 0; m < PreRegisteredTeam::MemberCount; ++m) {
            const PreRegisteredMember &member = team.members[m];
            if (member.firstName.isEmpty() && member.lastName.isEmpty())
                continue;
            refs << keyed(QStringLiteral("pre-registered member"),
                          QStringLiteral("%1 member %2").arg(holder).arg(m + 1),
                          personNamed(member.firstName, member.lastName, member.membershipNumber), holder);
        }
    }
    return refs;
}

QList<SavedReference> matchesOf(const TournamentData &d, const MatchTable &tables, const QString &kind, bool teams)
{
    QList<SavedReference> refs;
    for (int r = 1; r <= tables.roundCount(); ++r) {
        for (int t = 1; t <= tables.tableCount(); ++t) {
            if (!tables.isUsed(r, t))
                continue;
            const int a = tables.value(r, MatchTable::PlayerA, t);
            const int b = tables.value(r, MatchTable::PlayerB, t);
            refs << keyed(kind, QStringLiteral("round %1 table %2").arg(r).arg(t),
                          teams ? teamPair(d, a, b) : personPair(d, a, b));
        }
    }
    return refs;
}

QList<SavedReference> schedulesOf(const TournamentData &d, const ScheduleTable &schedule, const QString &kind,
                                  bool teams, int entrants)
{
    QList<SavedReference> refs;
    const auto who = [&d, teams](int n) { return teams ? teamOf(d, n) : personOf(d, n); };
    for (int r = 1; r <= schedule.roundCount(); ++r) {
        for (int n = 1; n <= std::min(entrants, schedule.entrantCount()); ++n) {
            if (const int opponent = schedule.opponent(r, n); opponent != 0)
                refs << keyed(kind, QStringLiteral("round %1: %2").arg(r).arg(who(n)), who(opponent));
        }
    }
    return refs;
}

QList<SavedReference> matches(const WalkFiles &f)
{
    // In a team event the match tables hold the boards, player against player.
    const TournamentData &d = f.records;
    return matchesOf(d, d.matches, QStringLiteral("match"), false);
}

QList<SavedReference> schedules(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    return schedulesOf(d, d.schedule, QStringLiteral("schedule"), false, d.playerCount());
}

QList<SavedReference> teamMatches(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    return isTeamEvent(d) ? matchesOf(d, d.teamMatches, QStringLiteral("team match"), true) : QList<SavedReference>{};
}

QList<SavedReference> teamSchedules(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    return isTeamEvent(d) ? schedulesOf(d, d.teamSchedule, QStringLiteral("team schedule"), true, d.teamCount())
                          : QList<SavedReference>{};
}

QList<SavedReference> qualifiers(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    for (int place = 1; place <= d.qualifiers.count(); ++place) {
        if (d.qualifiers[place] != 0)
            refs << keyed(QStringLiteral("qualifier"), QStringLiteral("place %1").arg(place),
                          personOf(d, d.qualifiers[place]));
    }
    return refs;
}

QList<SavedReference> bracket(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    if (d.playoff.size() == 0)
        return refs;
    // Round r's entrants stand in column 3r - 1; the other columns hold the
    // match numbers and the outcomes.
    for (int column = 2; column <= d.playoff.columnCount(); column += 3) {
        for (int slot = 1; slot <= d.playoff.slotCount(); ++slot) {
            if (const int entrant = d.playoff.cell(slot, column); entrant > 0)
                refs << keyed(QStringLiteral("bracket"), QStringLiteral("slot %1 column %2").arg(slot).arg(column),
                              entrantOf(d, entrant));
        }
    }
    return refs;
}

// The backup of a deleted pairing (kold.dat, the match table then; bold.dat,
// its byes): the last round it pairs, by who as the tournament holds them
// now (a restore lays the numbers on the records of now).
QList<SavedReference> backup(const WalkFiles &f)
{
    const TournamentData &d = f.records;
    QList<SavedReference> refs;
    const int rounds = d.header.maxRounds;
    const QString matchesText = f.text("kold");
    if (!matchesText.isEmpty() && rounds >= 1) {
        SequentialTextReader reader(matchesText);
        QList<MatchTable> tables;
        MatchTable one(1, rounds);
        while (!reader.atEnd() && RoundTableText::read(reader, one, 1, rounds))
            tables << one;
        int last = 0;
        for (int r = 1; r <= rounds; ++r) {
            if (!tables.isEmpty() && tables.first().isUsed(r, 1))
                last = r;
        }
        for (qsizetype t = 0; last > 0 && t < tables.size(); ++t) {
            if (tables.at(t).isUsed(last, 1))
                refs << keyed(QStringLiteral("backup"), QStringLiteral("round %1 table %2").arg(last).arg(t + 1),
                              pairOf(d, tables.at(t).value(last, MatchTable::PlayerA, 1),
                                     tables.at(t).value(last, MatchTable::PlayerB, 1)));
        }
    }
    for (const QString &line : f.text("bold").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (const int entrant = line.trimmed().toInt(); entrant != 0)
            refs << SavedReference{QStringLiteral("backup bye"), {}, entrantOf(d, entrant), {}};
    }
    return refs;
}

QList<RecordKind> buildKinds()
{
    const auto stem = [](const char *name) { return QStringLiteral("%1\\.dat").arg(QString::fromLatin1(name)); };
    return {
        {"header", {stem("fast")}, "the event's settings and its head judge, a judge by name and number"},
        {"round status", {stem("rund")}, "the rounds paired and completed; names no one"},
        {"players",
         {stem("delt"), QStringLiteral("delt\\.old")},
         "the players, in a team event each with his team",
         players},
        {"pre-registrations", {stem("preg")}, "the pre-registered players; the player number one reserves is a number"},
        {"teams", {stem("team")}, "the teams and their seats", teams},
        {"pre-registered teams", {stem("peam")}, "the pre-registered teams and their members", preRegisteredTeams},
        {"match tables", {stem("kamp")}, "the pairs and results of every round (the boards in a team event)", matches},
        {"schedules", {stem("skem")}, "each player's opponent of every round", schedules},
        {"team match tables", {stem("tamp")}, "the team matches of every round", teamMatches},
        {"team schedules", {stem("tkem")}, "each team's opponent of every round", teamSchedules},
        {"pods", {stem("pod")}, "the players of each pod", pods},
        {"penalties", {stem("warn")}, "the penalty register: the player penalised and the judge", penalties},
        {"judges", {stem("judg")}, "the judges besides the head judge, by number and name"},
        {"sanctioning numbers by round", {stem("evch")}, "the sanctioning number of each round; names no one"},
        {"table starts", {stem("dtab")}, "the first table of each round; names no one"},
        {"qualifiers",
         {stem("tour")},
         "the players who made the cut (players in a team event too, as the report reads them)",
         qualifiers},
        {"bracket", {stem("elim")}, "the playoff bracket", bracket},
        {"pairing backup", {stem("kold"), stem("bold")}, "the pairing F7 deleted, and its byes", backup},
        {"result journals",
         {QStringLiteral("re\\d\\d"), QStringLiteral("sk\\d\\d")},
         "the results of the round being played, read into its match tables and schedules"},
        {"coverage files", {QStringLiteral("r\\d\\d[a-z]+\\.txt")}, "a round's printouts for coverage, by name"},
        {"log", {stem("log")}, "the tournament log, in words"},
        {"open marker, lock and save record",
         {stem("act"), stem("lock"), stem("unit")},
         "the program's own bookkeeping; no records"},
    };
}

} // namespace

QString SavedReference::line() const
{
    return where.isEmpty() ? QStringLiteral("%1: %2").arg(kind, who)
                           : QStringLiteral("%1 %2: %3").arg(kind, where, who);
}

bool SavedReference::namesNoOne() const
{
    return who.contains(NoOne);
}

QString personOf(const TournamentData &d, int number)
{
    if (number == ByeOpponent)
        return QStringLiteral("the bye");
    if (number < 1 || number > d.playerCount())
        return QStringLiteral("player %1").arg(number) + NoOne;
    const PlayerRecord &p = d.players[number];
    return personNamed(p.firstName, p.lastName, p.membershipNumber) +
           (PlayerStatus::isDeleted(p.status) ? Deleted : QString());
}

QString teamOf(const TournamentData &d, int number)
{
    if (number == ByeOpponent)
        return QStringLiteral("the bye");
    if (number < 1 || number > d.teamCount())
        return QStringLiteral("team %1").arg(number) + NoOne;
    const TeamRecord &t = d.teams[number];
    return QStringLiteral("team %1 of %2 (%3)").arg(t.name, t.city, t.country) +
           (PlayerStatus::isDeleted(t.status) ? Deleted : QString());
}

QString entrantOf(const TournamentData &d, int number)
{
    return isTeamEvent(d) ? teamOf(d, number) : personOf(d, number);
}

const QList<RecordKind> &recordKinds()
{
    static const QList<RecordKind> kinds = buildKinds();
    return kinds;
}

QStringList undescribedFiles(const WalkFiles &files)
{
    QStringList undescribed;
    for (auto it = files.bytes.begin(); it != files.bytes.end(); ++it) {
        if (!TournamentFileSet::isOwnFile(it.key(), QStringLiteral("LIST")))
            continue;
        const QString stem = it.key().mid(4);
        const bool described = std::any_of(recordKinds().cbegin(), recordKinds().cend(), [&stem](const RecordKind &k) {
            return std::any_of(k.stems.cbegin(), k.stems.cend(), [&stem](const QString &pattern) {
                return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern),
                                          QRegularExpression::CaseInsensitiveOption)
                    .match(stem)
                    .hasMatch();
            });
        });
        if (!described)
            undescribed << it.key();
    }
    return undescribed;
}

QList<SavedReference> savedReferences(const WalkFiles &files)
{
    QList<SavedReference> refs;
    for (const RecordKind &kind : recordKinds()) {
        if (kind.references)
            refs << kind.references(files);
    }
    return refs;
}

QSet<QString> whoIsThere(const WalkFiles &files)
{
    const TournamentData &d = files.records;
    QSet<QString> there;
    for (int n = 1; n <= d.playerCount(); ++n)
        there.insert(personOf(d, n));
    for (const PreRegistration &p : d.preRegistrations)
        there.insert(personNamed(p.firstName, p.lastName, p.membershipNumber));
    for (int t = 1; t <= d.teamCount(); ++t)
        there.insert(teamOf(d, t));
    for (const PreRegisteredTeam &team : d.preRegisteredTeams) {
        there.insert(QStringLiteral("pre-registered team %1 of %2 (%3)").arg(team.name, team.city, team.country));
        for (const PreRegisteredMember &m : team.members) {
            if (!m.firstName.isEmpty() || !m.lastName.isEmpty())
                there.insert(personNamed(m.firstName, m.lastName, m.membershipNumber));
        }
    }
    for (const QString &judge : judgesOf(files))
        there.insert(judge);
    return there;
}

namespace {

// A reading of whom a reference names with each person as his membership
// number (a name corrected names the same person) and each team as its home
// (a team renamed is the same team), the marks of deleted records left out.
QString identified(const QString &reading)
{
    static const QRegularExpression team(QStringLiteral(R"re(team [^()]*? of ([^()]* \([A-Z]*\)))re"));
    static const QRegularExpression person(QStringLiteral(R"re([^():,]+ \(([1-9]\d{3,})\))re"));
    QString text = reading;
    text.remove(Deleted);
    text.replace(team, QStringLiteral("team of \\1"));
    text.replace(person, QStringLiteral("#\\1"));
    return text;
}

// Whether two readings name the same people and teams (or places that do).
bool sameWho(const QString &a, const QString &b)
{
    return a == b || identified(a) == identified(b);
}

} // namespace

QStringList referenceFaults(const WalkFiles &before, const WalkFiles &after, const QStringList &mayChange)
{
    const auto ownChange = [&mayChange](const SavedReference &ref) {
        return std::any_of(mayChange.cbegin(), mayChange.cend(), [&ref](const QString &pattern) {
            return QRegularExpression(pattern).match(ref.line()).hasMatch();
        });
    };
    // What a reference of the kinds below may lose with a person who left
    // without a word: the command's documented decision (a pod seat or a
    // team seat emptied, a team's member left, a backup that pairs him
    // removed). Any other reference to him must be decided in words.
    static const QRegularExpression decidedSilently(
        QStringLiteral("^(pod \\d+|team seat|team member|pre-registered member|backup|backup bye)$"));
    const QList<SavedReference> was = savedReferences(before);
    const QList<SavedReference> now = savedReferences(after);
    const QSet<QString> thereNow = whoIsThere(after);
    // The players and teams of the files: one no longer among them left
    // (moved back to the pre-registrations, his record taken out).
    QSet<QString> entrantsNow;
    for (int n = 1; n <= after.records.playerCount(); ++n)
        entrantsNow.insert(withoutDeleted(personOf(after.records, n)));
    for (int t = 1; t <= after.records.teamCount(); ++t)
        entrantsNow.insert(withoutDeleted(teamOf(after.records, t)));
    QSet<QString> entrantsWas;
    for (int n = 1; n <= before.records.playerCount(); ++n)
        entrantsWas.insert(withoutDeleted(personOf(before.records, n)));
    for (int t = 1; t <= before.records.teamCount(); ++t)
        entrantsWas.insert(withoutDeleted(teamOf(before.records, t)));
    const bool someoneLeft = !(entrantsWas - entrantsNow).isEmpty();
    // The pairing backup goes whole or not at all: where it pairs someone
    // who left it is removed (the command's documented decision), and each
    // of its pairs and byes goes with it, a bye of someone still there too.
    const auto ofBackup = [](const SavedReference &ref) { return ref.kind.startsWith(QLatin1String("backup")); };
    const bool backupGone =
        std::any_of(was.cbegin(), was.cend(), ofBackup) && std::none_of(now.cbegin(), now.cend(), ofBackup);
    QHash<QString, QString> placeNow;
    QSet<QString> linesNow;
    for (const SavedReference &ref : now) {
        linesNow.insert(ref.line());
        if (!ref.where.isEmpty())
            placeNow.insert(ref.kind + QLatin1Char(' ') + ref.where, ref.who);
    }
    QSet<QString> linesWas;
    for (const SavedReference &ref : was)
        linesWas.insert(ref.line());
    QStringList faults;
    for (const SavedReference &ref : now) {
        if (ref.namesNoOne() && !linesWas.contains(ref.line()))
            faults << QStringLiteral("%1 names no one").arg(ref.line());
    }
    for (const SavedReference &ref : was) {
        if (linesNow.contains(ref.line()) || ownChange(ref))
            continue;
        const QString place = ref.kind + QLatin1Char(' ') + ref.where;
        if (!ref.where.isEmpty() && placeNow.contains(place)) {
            const QString who = placeNow.value(place);
            if (withoutDeleted(who) == withoutDeleted(ref.who) && who.endsWith(Deleted) &&
                thereNow.contains(withoutDeleted(who)))
                faults << QStringLiteral("%1 %2 stayed on %3's old record, while he lives on in another")
                              .arg(ref.kind, ref.where, withoutDeleted(ref.who));
            else if (!sameWho(who, ref.who))
                faults << QStringLiteral("%1 %2 named %3, now %4").arg(ref.kind, ref.where, ref.who, who);
            continue;
        }
        // The same place and person read anew (a name corrected, a team
        // renamed, in a place that names them).
        if (std::any_of(now.cbegin(), now.cend(), [&ref](const SavedReference &n) {
                return n.kind == ref.kind && sameWho(n.who, ref.who) && sameWho(n.where, ref.where);
            }))
            continue;
        // The reference is gone: with the record that held it, with the
        // person it named where the command may decide so, or lost.
        if (!ref.holder.isEmpty() && !thereNow.contains(ref.holder))
            continue;
        if (ofBackup(ref) && backupGone) {
            if (!someoneLeft)
                faults << QStringLiteral("%1 is gone with the pairing backup, though no one left").arg(ref.line());
            continue;
        }
        const bool left = !entrantsNow.contains(withoutDeleted(ref.who));
        if (left && decidedSilently.match(ref.kind).hasMatch())
            continue;
        if (left)
            faults << QStringLiteral("%1 went with %2, who left the %3, and nothing refused it")
                          .arg(ref.line(), ref.who,
                               ref.who.startsWith(QLatin1String("team ")) ? QStringLiteral("teams")
                                                                          : QStringLiteral("players"));
        else
            faults << QStringLiteral("%1 is gone, though %2 is still there").arg(ref.line(), ref.who);
    }
    return faults;
}

} // namespace scv::test
