#include "pairing/PairingRestore.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/FileText.h"
#include "files/FileUnit.h"
#include "files/RoundTableText.h"
#include "files/SequentialText.h"
#include "files/TournamentData.h"
#include "pairing/RoundSnapshot.h"
#include "pairing/TeamBoards.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QFile>

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

QByteArray fileBytes(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// The backed-up match table when it has exactly the shape of the tournament
// now (entries tables of six items over rounds) and its round `round` is
// paired with numbers that exist; nullopt otherwise.
std::optional<MatchTable> readBackup(const QString &path, const TextCodec &codec, int entries, int rounds, int round,
                                     int entrants)
{
    const FileText file = FileText::read(path, codec);
    if (!file.isRead())
        return std::nullopt;
    SequentialTextReader reader(file.text);
    MatchTable table(entries, rounds);
    // A backup taken before a late entry may hold fewer tables than there are
    // now; the tables it lacks are empty.
    MatchTable one(1, rounds);
    int tablesRead = 0;
    while (tablesRead < entries && !reader.atEnd()) {
        if (!RoundTableText::read(reader, one, 1, rounds))
            return std::nullopt;
        ++tablesRead;
        for (int r = 1; r <= rounds; ++r)
            for (int item = 1; item <= MatchTable::ItemCount; ++item)
                table.setValue(r, item, tablesRead, one.value(r, item, 1));
    }
    // A backup of fewer tables is whole: the writer ends every line, so a
    // file cut short is refused.
    if (tablesRead < 1 || !reader.atEnd() || (tablesRead < entries && !file.text.endsWith(QLatin1Char('\n'))))
        return std::nullopt;
    // Every round up to the current one must be paired in the backup.
    for (int r = 1; r <= round; ++r)
        if (entries < 1 || table.value(r, MatchTable::TableUsed, 1) < 1)
            return std::nullopt;
    for (int t = 1; t <= entries; ++t) {
        const int used = table.value(round, MatchTable::TableUsed, t);
        const int a = table.value(round, MatchTable::PlayerA, t);
        const int b = table.value(round, MatchTable::PlayerB, t);
        if (used < 0 || used > entries || a < 0 || a > entrants || b < 0 || b > entrants)
            return std::nullopt;
    }
    return table;
}

// The lines of a file of numbers such as bold.dat, each ended by CR LF.
Result<QByteArray> lineBytes(const QStringList &lines, const TextCodec &codec)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        Result<QByteArray> encoded = codec.encode(line);
        if (!encoded)
            return encoded.failure();
        bytes += encoded.value() + "\r\n";
    }
    return bytes;
}

// The bye receivers of bold.dat within 1..entrants; a missing or damaged file
// gives the numbers read before the damage.
QList<int> readByes(const QString &path, const TextCodec &codec, int entrants)
{
    QList<int> byes;
    const FileText file = FileText::read(path, codec);
    if (!file.isRead())
        return byes;
    SequentialTextReader reader(file.text);
    while (!reader.atEnd()) {
        const std::optional<int> number = reader.readInt16();
        if (!number)
            break;
        if (*number >= 1 && *number <= entrants && !byes.contains(*number))
            byes.append(*number);
    }
    return byes;
}

} // namespace

bool PairingRestore::backupHoldsRound(const TournamentSession &session, int round)
{
    if (round < 1)
        return false;
    const FileText file = FileText::read(session.tournamentFile(QStringLiteral("kold.dat")), session.context().codec);
    if (!file.isRead())
        return false;
    // The first line of the match file is table 1's "table used" item, one value per round.
    SequentialTextReader reader(file.text.section(QLatin1Char('\n'), 0, 0));
    std::optional<int> used;
    for (int r = 1; r <= round; ++r) {
        used = reader.readInt16();
        if (!used)
            return false;
    }
    return *used >= 1;
}

PairingRestore::PairingRestore(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
}

void PairingRestore::notFound(int round, const QString &detail)
{
    m_questions.beep();
    QString text = m_catalogue.message(85) + QString::number(round) + m_catalogue.message(86);
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        text = QStringLiteral("ラウンド ") + QString::number(round) + QStringLiteral(" のバックアップファイル") +
               m_catalogue.message(86);
    if (!detail.isEmpty())
        text += QLatin1Char('\r') + detail;
    m_questions.message(85, text, Icon::Exclamation);
}

bool PairingRestore::run()
{
    if (!m_session.isOpen()) {
        m_questions.message(1, m_catalogue.message(1), Icon::Information);
        return false;
    }
    TournamentData &d = m_session.mutableData();
    const int round = d.roundStatus.currentRound;
    if (round < 1 || d.roundStatus.roundsCompleted >= round) {
        m_questions.beep();
        m_questions.message(80, m_catalogue.message(80), Icon::Exclamation);
        return false;
    }
    QString question = m_catalogue.message(81) + QString::number(round) + QStringLiteral(".\r");
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        question =
            QStringLiteral("ラウンド ") + QString::number(round) + QStringLiteral(" の組み合わせを復帰しますか？");
    question += m_catalogue.message(82);
    if (m_questions.message(81, question, Icon::Question, Buttons::OkCancel, m_catalogue.message(83), Answer::Cancel) !=
        Answer::Ok)
        return false;

    const bool team = d.header.teamEvent >= 1;
    const int entrants = team ? d.teamCount() : d.playerCount();
    if (entrants < 2) {
        m_questions.beep();
        return false;
    }
    MatchTable &current = team ? d.teamMatches : d.matches;
    ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    const int entries = entrants / 2;
    const int rounds = d.header.maxRounds;
    if (round > current.roundCount() || round > schedule.roundCount() || entries > current.tableCount() ||
        entrants > schedule.entrantCount()) {
        notFound(round);
        return false;
    }

    const TextCodec &codec = m_session.context().codec;
    const QString matchFile = team ? d.files.teamMatches : d.files.matches;
    const QString koldFile = m_session.tournamentFile(QStringLiteral("kold.dat"));
    const QString boldFile = m_session.tournamentFile(QStringLiteral("bold.dat"));
    BusyScope busy(m_questions);
    const std::optional<MatchTable> backup = readBackup(koldFile, codec, entries, rounds, round, entrants);
    if (!backup) {
        notFound(round);
        return false;
    }
    bool read = false;
    const QByteArray matchBytes = fileBytes(matchFile, &read);
    if (!read) {
        notFound(round);
        return false;
    }

    // The pairing that is replaced becomes the new backup: its byes first.
    QStringList replacedByes;
    for (int e = 1; e <= entrants; ++e)
        if (schedule.opponent(round, e) == ByeOpponent)
            replacedByes << QString::number(e);
    const QList<int> restoredByes = readByes(boldFile, codec, entrants);
    const Result<QByteArray> replacedByeBytes = lineBytes(replacedByes, codec);
    if (!replacedByeBytes) {
        notFound(round, replacedByeBytes.failure().detail);
        return false;
    }

    // An entrant the backup pairs who was deleted, disqualified or dropped
    // since the backup was made would be paired again, and results entered
    // against him. Refused in words before anything changes.
    QList<int> paired = restoredByes;
    for (int t = 1; t <= entries; ++t) {
        if (backup->value(round, MatchTable::TableUsed, t) < 1)
            continue;
        paired << backup->value(round, MatchTable::PlayerA, t) << backup->value(round, MatchTable::PlayerB, t);
    }
    if (const QStringList unable = RoundSnapshot::unableToPlay(d, round, team, paired); !unable.isEmpty()) {
        m_questions.beep();
        m_questions.message(
            0,
            OvertakenWork::backupPairsUnableToPlay(round, unable.join(QStringLiteral(", ")),
                                                   m_catalogue.language() == MessageCatalogue::Japanese),
            Icon::Exclamation);
        return false;
    }

    ChangeTransaction change(m_session);
    for (int t = 1; t <= current.tableCount(); ++t) {
        for (int item = 1; item <= MatchTable::ItemCount; ++item) {
            const bool pairing = item <= MatchTable::PlayerB && t <= entries;
            current.setValue(round, item, t, pairing ? backup->value(round, item, t) : 0);
        }
    }
    for (int e = 1; e <= schedule.entrantCount(); ++e) {
        schedule.setOpponent(round, e, 0);
        schedule.setMatchPoints(round, e, 0);
    }
    for (int bye : restoredByes) {
        schedule.setOpponent(round, bye, ByeOpponent);
        schedule.setMatchPoints(round, bye, d.header.byePoints);
    }
    if (team) {
        // The team schedule names the opponents, as a team pairing writes it;
        // the boards and the players' byes follow the team matches.
        for (int m = 1; m <= entries; ++m) {
            const int a = current.value(round, MatchTable::PlayerA, m);
            const int b = current.value(round, MatchTable::PlayerB, m);
            if (current.value(round, MatchTable::TableUsed, m) < 1 || a < 1 || b < 1)
                continue;
            schedule.setOpponent(round, a, b);
            schedule.setOpponent(round, b, a);
        }
        for (int t = 1; t <= d.matches.tableCount(); ++t)
            for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
                if (round <= d.matches.roundCount())
                    d.matches.setValue(round, item, t, 0);
        if (round <= d.schedule.roundCount()) {
            for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
                const int teamNumber = d.players[p].teamNumber;
                const bool bye = restoredByes.contains(teamNumber) && d.players[p].status == PlayerStatus::Active;
                d.schedule.setOpponent(round, p, bye ? ByeOpponent : 0);
                d.schedule.setMatchPoints(round, p, bye ? d.header.matchWinPoints : 0);
            }
        }
        TeamBoards::derive(d, round);
    }

    // The restored round, the backup that now holds the replaced pairing with
    // its byes, the removal of the round's journals (its results went with the
    // pairing replaced, and a results window would replay them) and the
    // recounted round are one unit: a failure or a kill leaves the match file
    // and the backup both as they were or both swapped.
    Status saved = Status::success();
    {
        SaveUnit unit(m_session);
        saved = m_session.saveMatchTables();
        m_session.gathering()->write(koldFile, matchBytes);
        m_session.gathering()->write(boldFile, replacedByeBytes.value());
        m_session.bookkeeping().removeJournals(round);
        saved.keepFirstFailure(m_session.bookkeeping().updateRoundStatus());
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        change.restore();
        m_questions.beep();
        m_questions.message(0, m_session.notSavedText(saved.failure()), Icon::Critical);
        return false;
    }

    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2")});
    (void)m_session.appendLog(QStringLiteral("Previous pairing of round %1 restored ").arg(round));
    m_session.refreshStatus();
    m_questions.message(84, m_catalogue.message(84), Icon::Information);
    return true;
}

} // namespace scv
