#pragma once

#include "common/Result.h"
#include "files/SequentialText.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace scv {

class Clock;
class FileUnit;

// Texts and values the header writer fills into empty fields, taken by the
// caller in the current interface language.
struct HeaderDefaults
{
    QString toBeEntered = QStringLiteral("To be entered"); // message 1341, empty name
    QString numberingLabel = QStringLiteral("PIN");        // message 44
    QString no = QStringLiteral("No ");                    // message 179
    int currentYear = 2000;                                // an event date of other than 8 characters
};

// What the caller of loadAll wants and knows.
struct LoadOptions
{
    // The organiser's default country setting: fills empty player countries
    // and an empty header DefaultCountry (when longer than one character).
    QString defaultCountry;
    // Set by the windows that read other tournaments: players are not shrunk,
    // the national-team country table is not loaded by the caller.
    bool readingOtherTournament = false;
    // False for tools and aggregation that must not change anything on disk:
    // the header save after counting, the round-status lowering, the team seat
    // repair and the table-start fallback are then applied in memory only.
    bool writeBack = true;
    // The organiser agreed to convert a player file of the older 13-value
    // layout (see LoadFailure::ConversionPossible). The original is copied
    // beside it as <code>delt.old before the file is rewritten.
    bool convertOlderLayout = false;
};

// Things that happened during a successful load that the caller tells the
// user about (message numbers in brackets).
struct LoadNotices
{
    bool playersTruncated = false;  // [450, 451] more than the capacity in the file
    bool teamSeatsRepaired = false; // [634] team file rewritten
    int teamsWithoutCountry = 0;    // teams read with an empty country (question 1116)
    int preRegisteredTeamsWithoutCountry = 0;
    bool tableStartsMissing = false; // [1629 when the current round is open, else 1630]
    bool maxPlayersLowered = false;  // the round status was rewritten
    bool playersConverted = false;   // the older layout was converted
    // The files that opening writes back (the header, and the round status
    // or the teams it put right) the disk refused, by name, with the
    // system's reason of the first: they are as they were, unless that
    // reason says they could not be put back either.
    QStringList notWrittenBack;
    std::optional<Failure> writeBackRefused;
    // 1 when the own point system uses exactly 3, 1, 0 game points.
    int gamePointValidation = 0;
};

// Message numbers carried by load failures. A failure with message 0 carries
// the system's description of a file error.
namespace LoadFailure {
constexpr int BadCode = 445; // also: round status unreadable
constexpr int RoundStatusUnreadable = 445;
constexpr int WrongProgramVersion = 446; // followed by 447
constexpr int ConversionPossible = 646;  // older layout: ask, then load with convertOlderLayout
constexpr int PlayersUnreadable = 452;   // title 453
constexpr int MatchesUnreadable = 454;   // title 453
constexpr int SchedulesUnreadable = 455; // title 453
constexpr int DamagedPlayerFile = 452;
// A value of the header or an index of another file out of its range; the
// detail names the file and the value.
constexpr int ValueOutOfRange = 453;
} // namespace LoadFailure

// One line of the tournament list: the code (upper case, four characters) and
// the name read from the header.
struct TournamentListing
{
    QString code;
    QString name;
};

// Reads and writes the files of one tournament in the sequential text
// convention. Every whole-file write is atomic: a failure keeps the previous
// file and leaves the data in memory as it was (the Status carries the
// system's description). Every number read from a file that is used as an
// index is range-checked; a bad one is a load failure.
class TournamentFiles
{
public:
    explicit TournamentFiles(const TextCodec &codec, HeaderDefaults defaults = {});

    void setHeaderDefaults(const HeaderDefaults &defaults) { m_defaults = defaults; }
    const HeaderDefaults &headerDefaults() const { return m_defaults; }
    // The clock whose year fills an event date that is not set; without one,
    // the defaults' currentYear.
    void setClock(const Clock *clock) { m_clock = clock; }
    // While a unit is set, the writers below gather their files into it
    // instead of writing them (see TournamentSession::SaveUnit); the unit's
    // commit writes them all or none. Appends are never gathered.
    void gatherInto(FileUnit *unit) { m_unit = unit; }
    FileUnit *gathering() const { return m_unit; }
    // Writes a gathered unit (all or none).
    Status commit(FileUnit &unit) const;

    // A save left unfinished (Failure::unfinishedSave) by any writer below
    // or a unit committed through commit(), on this object or a copy of it:
    // from then on every write is refused, since the records in memory and
    // the files no longer agree, until the tournament is opened again (whose
    // opening makes the files whole). The failure's detail then carries what
    // happens to the files, in English or Japanese.
    bool hasUnfinishedSave() const { return m_unfinished->set; }
    void startAfresh(bool japanese) const
    {
        m_unfinished->set = false;
        m_unfinished->japanese = japanese;
    }

    // A tournament code is 1 to 4 letters or digits; returns it padded with
    // blanks to four characters, or fails (message 445) for anything else.
    static Result<QString> normalizeCode(const QString &code);
    // The eighteen file names of a tournament. An existing file is found
    // without regard to case; a missing one is named in upper case
    // (code + stem). code must be normalised.
    static TournamentFileNames fileNames(const QString &dataFolder, const QString &code);
    // A tournament file not in the eighteen (act.dat, kold.dat, re01 ...),
    // found the same way.
    static QString tournamentFile(const QString &dataFolder, const QString &code, const QString &stem);
    // Every tournament of a folder by its header file, unsorted.
    QList<TournamentListing> listTournaments(const QString &dataFolder) const;
    // The name a tournament is listed by: the first value of its header file
    // at headerPath; empty when it cannot be read.
    QString listedName(const QString &headerPath) const;

    // Opens a tournament: round status, pods, bracket, header, table starts,
    // players, teams, pre-registrations, match tables, schedules, penalties,
    // pre-registered teams and qualifiers. On failure nothing was written.
    Result<TournamentData> loadAll(const QString &dataFolder, const QString &code, const LoadOptions &options,
                                   LoadNotices *notices = nullptr) const;

    // Single readers (the data must carry its file names and header).
    Result<RoundStatus> readRoundStatus(const QString &path) const;
    Status readHeader(TournamentData &data, const LoadOptions &options) const;
    void readPods(TournamentData &data) const;
    void readPlayoff(TournamentData &data) const;
    void readPreRegistrations(TournamentData &data) const;
    void readPreRegisteredTeams(TournamentData &data, int *withoutCountry = nullptr) const;
    void readPenalties(TournamentData &data) const;
    void readQualifiers(TournamentData &data) const;
    // Players and round tables again (discarding an editor's changes).
    Status reloadPlayersAndRounds(TournamentData &data, const LoadOptions &options) const;

    // Writers. Each rewrites its whole file atomically.
    // Applies the writer's defaults to the header (only when the write works).
    Status saveHeader(TournamentData &data) const;
    Status saveRoundStatus(const TournamentData &data) const;
    // Nothing at all with no players; otherwise the players, then the header.
    Status savePlayers(TournamentData &data) const;
    // Appends player `number` as one line (enrolment from pre-registrations);
    // within a unit the line is added to the players file the unit writes.
    Status appendPlayer(const TournamentData &data, int number) const;
    // Appends lines to a file of the tournament that grows line by line (a
    // result journal); refused, as every write, while a save is unfinished.
    Status appendLines(const QString &path, const QStringList &lines) const;
    // Rewrites a file of the tournament that has no record here (the judges,
    // the sanctioning numbers by round, the playoff listing, a backup of the
    // pairing) with the unit being gathered, else at once and atomically.
    Status writeFile(const QString &path, const QByteArray &bytes) const;
    // Removes a file of the tournament with the unit being gathered, else at
    // once; a file that does not exist is not an error.
    Status removeFile(const QString &path) const;
    Status savePreRegistrations(const TournamentData &data) const;
    Status saveTeams(const TournamentData &data) const;
    Status savePreRegisteredTeams(const TournamentData &data) const;
    Status saveMatches(const TournamentData &data) const;
    Status saveSchedules(const TournamentData &data) const;
    Status savePods(TournamentData &data) const;
    // Saved pods as one unit: the players, pod.dat, the round status and the
    // header are all rewritten or none is (a failure keeps every file and the
    // records as they were).
    Status savePodAssignment(TournamentData &data) const;
    // The lines of pod.dat; stores the pod count in item 10 of pod 2 first.
    static SequentialTextWriter podsText(PodTable &pods);
    Status savePenalties(const TournamentData &data) const;
    Status saveTableStarts(const TournamentData &data) const;
    Status savePlayoff(const TournamentData &data) const;
    Status saveQualifiers(const TournamentData &data) const;

    // Counts active, deleted and dropped players into the header; returns the
    // active count. With no players nothing changes.
    static int countPlayerStatus(TournamentData &data);

private:
    // The header defaults with the current year of the clock, when there is one.
    HeaderDefaults currentDefaults() const;
    // The text of a file to read: what the unit being gathered holds for it
    // (none when the unit removes it), else the file when it can be read.
    std::optional<SequentialTextReader> textToRead(const QString &path) const;
    // Writes the whole file, or gathers it into the unit being gathered.
    Status store(const QString &path, const SequentialTextWriter &writer) const;
    // Once a write of the organiser action being gathered was refused, every
    // later one is: that refusal, else null.
    const Failure *refusalOfAction() const;
    // Runs a write unless a save was left unfinished, and notes one it leaves.
    Status guarded(const std::function<Status()> &write) const;

    struct UnfinishedSave
    {
        bool set = false;
        bool japanese = false;
    };

    TextCodec m_codec;
    HeaderDefaults m_defaults;
    const Clock *m_clock = nullptr;
    FileUnit *m_unit = nullptr;
    std::shared_ptr<UnfinishedSave> m_unfinished = std::make_shared<UnfinishedSave>();
};

// Makes typed or imported text fit a file value: double quotes at either end
// are dropped, then the text is cleaned as FieldText::cleaned does (a quote
// inside becomes an apostrophe, line breaks and tabs become blanks).
QString replaceQuotes(const QString &text);

} // namespace scv
