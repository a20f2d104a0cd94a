#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

class TextCodec;
class TournamentFiles;
class TournamentSession;
struct TournamentData;

// The two journals of a round ("<code>reNN" and "<code>skNN" in the data
// folder): every result of the current round is appended at once, so that
// an interruption before the tables are saved loses nothing. A result line
// holds the table index, items 4 to 6, the pair it was entered for (A, B)
// and the round; the schedule journal holds two lines per result (player,
// opponent, round points). Only ever appended to; replayed into the tables
// when a results window loads, then deleted. A replay applies a line only to
// the pair it was entered for, so a round changed since (re-paired, restored,
// edited) never receives another pair's result; still, every command that
// rewrites a round's pairing or results deletes its journals with the save.
class ResultJournal
{
public:
    struct Replay
    {
        int results = 0;       // result lines applied
        int scheduleLines = 0; // schedule lines applied
        int skippedLines = 0;  // lines cut short, not numbers, out of range or not of the pair at their table
        bool found = false;    // a journal of the round existed
    };

    ResultJournal(QString dataFolder, QString tournamentCode, const TextCodec &codec);
    // The journals of the session's open tournament, whose lines are refused
    // like every other write of it while a save is left unfinished (the
    // next opening would complete that save and remove the journals).
    explicit ResultJournal(const TournamentSession &session);

    QString resultPath(int round) const;
    QString schedulePath(int round) const;

    // Appends the stored result of table index of round and both schedule
    // entries, whole or absent (see appendEntry). A failure carries the
    // system's description (message 0): then neither journal holds the entry.
    Status append(const TournamentData &data, int round, int index) const;

    // Reads both journals of round into data. Every line must hold exactly
    // its number of values and end with a line break (a line cut short by
    // an interruption is skipped, never read into the next one); every value
    // is checked against the result encoding first. A result is applied only
    // when its table now seats the pair it was entered for (the pair the line
    // carries; for a four-value line of an older journal, the pair its two
    // schedule lines name); a schedule line only for a table so replayed.
    Replay replay(TournamentData &data, int round) const;

    // Replays round into the session's data and saves the match tables,
    // schedules and round status with the journals' removal as one unit. On
    // a failure (the system's description) no file changed and the records
    // are as they were, so the journals still hold their lines.
    Result<Replay> replayAndSave(TournamentSession &session, int round) const;

    void remove(int round) const;

    // The round-1 journals of pairing on enrollment, where each result makes
    // its table: the result line holds the table index, winner, loser and
    // items 4 to 6; the schedule lines as above.
    Status appendEnrollment(const TournamentData &data, int index) const;
    // Reads them into round 1: tables 1 to preRegistrations / 2, players 1 to
    // preRegistrations; every line complete and in range, else skipped. A
    // result line gives both players' schedule entries as well.
    Replay replayEnrollment(TournamentData &data, int preRegistrations) const;
    // replayEnrollment() with what follows from it: round 1 has results, and
    // (when a journal was found) every pre-registered number has its record,
    // whoever plays or rests enrolled.
    Replay readEnrollmentInto(TournamentData &data) const;
    // Reads into data what the journals hold beyond its files: the current
    // round's results (the round then has results, as its round status will
    // say once they are saved), and in pairing on enrollment before round 2
    // the round-1 entries of the enrollment journals with their players
    // enrolled.
    void readInto(TournamentData &data) const;

private:
    Status appendTo(const QString &path, const QStringList &lines) const;
    // Takes back what was appended to path since it held size bytes.
    Status takeBack(const QString &path, qint64 size) const;
    // Appends a result line and its schedule lines as one entry, whole or
    // absent: when the schedule lines cannot be written the result line is
    // taken back (the failure returned). Should even that be refused, the
    // result line stands, which the replay reads as the whole entry, and the
    // entry counts as written.
    Status appendEntry(const QString &resultFile, const QString &resultLine, const QString &scheduleFile,
                       const QStringList &scheduleLines) const;

    QString m_dataFolder;
    QString m_code;
    const TextCodec &m_codec;
    const TournamentFiles *m_gate = nullptr;
};

} // namespace scv
