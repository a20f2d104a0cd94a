#pragma once

#include "commands/MenuState.h"
#include "common/Result.h"
#include "files/RecordIdentities.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
#include "session/SessionRequests.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

namespace scv {

class ActionUnit;
class Clock;
class FileUnit;
class RoundBookkeeping;
class TournamentLock;
struct ProgramContext;

// Why closing could not save the tournament, and what closing anyway would
// leave: the refusal itself, and what of the records the files lack.
struct ClosingRefusal : Failure
{
    // The round whose results entered since its tables were saved wait in
    // its journal (0: none do): the next opening counts them.
    int resultsKeptInRound = 0;
    // What the windows saved as the closing began (typed work, a name,
    // judges) changes the files: closing anyway loses it.
    bool windowsWorkLost = false;
};

// Owns the open tournament's data and performs every change to it: each
// change saves the files concerned at once and signals the windows. Windows
// never write tournament files themselves. At most one tournament is open;
// while none is, data() holds reset values.
//
// Windows edit through mutableData() and then call the save function of what
// they changed (savePlayers(), saveMatchTables() ...), which writes the file
// and emits dataChanged(). Closing saves what the bookkeeping keeps in memory.
class TournamentSession : public QObject
{
    Q_OBJECT

public:
    // The questions opening may ask; each returns true to go on.
    struct OpenQuestions
    {
        // Message 1039, the name and code, message 1040 (Yes/No, No default).
        std::function<bool(const QString &nameAndCode)> confirmAlreadyOpen;
        // An OK/Cancel question by message number: 1409, 1440, 646.
        std::function<bool(int message)> confirm;
        // The record of a save cut short is damaged: open with the files as
        // they are (Yes/No, No default)? The text says it all.
        std::function<bool(const QString &text)> openDespiteDamagedRecord;
    };
    using ClosingRefusal = scv::ClosingRefusal;
    // Asked when closing could not save the tournament: true closes it anyway.
    using ClosingQuestion = std::function<bool(const ClosingRefusal &refusal)>;
    // Closes the windows once the closing's files are written (or the
    // organiser chose to close anyway), before the tournament is reset:
    // false when one of them stays, which keeps the tournament open.
    using WindowsRelease = std::function<bool()>;
    enum class OpenOutcome { Opened, Declined, Refused };
    struct OpenResult
    {
        OpenOutcome outcome = OpenOutcome::Refused;
        Failure failure;                         // Refused: the message to show (446 is followed by 447)
        bool eventInformationIncomplete = false; // Opened: show the event-information window
        LoadNotices notices;
        // Opened: what the disk refused of what opening writes (the lock
        // file, what reading corrected, the log's lines), told once the
        // tournament is open; empty when everything was written.
        QString writesRefused;
    };
    // Ranks the players: full standings (ComputeStandings) or the quick
    // ranking for pairing (RankForPairing). Set by the application.
    using StandingsHook = std::function<void(TournamentSession &session, bool fullStandings)>;
    using LockFactory = std::function<std::unique_ptr<TournamentLock>(const QString &path)>;

    explicit TournamentSession(ProgramContext &context, QObject *parent = nullptr);
    ~TournamentSession() override;

    bool isOpen() const { return m_open; }
    const TournamentData &data() const { return m_data; }
    TournamentData &mutableData() { return m_data; }
    // Gives every record without an identity one (RecordIdentity): run as
    // the tournament opens, as every action begins and ends, and at every
    // save, so that the windows find every record they show identified.
    void identifyRecords() { m_identities.identify(m_data); }
    // The identity of player (team, pre-registration, pre-registered team)
    // number, identifying the records first; none for a number out of range.
    RecordIdentity playerIdentity(int number);
    RecordIdentity teamIdentity(int number);
    RecordIdentity preRegistrationIdentity(int number);
    RecordIdentity preRegisteredTeamIdentity(int number);
    ProgramContext &context() const { return m_context; }
    const TournamentFiles &files() const { return m_files; }
    // Start-up settles the program's code page (Shift-JIS on a Japanese
    // system) after the session exists; the tournament files follow it from
    // then on. Readers and writers handed files() see the change.
    void followCodePage();
    SessionRequests &requests() { return m_requests; }
    const SessionRequests &requests() const { return m_requests; }
    MenuState &menus() { return m_menus; }
    const MenuState &menus() const { return m_menus; }
    RoundBookkeeping &bookkeeping() { return *m_bookkeeping; }
    // The heading of every printout while a tournament is open: the program
    // title, the tournament's current name (Setup may have renamed it) and
    // the date it was opened. Empty while none is open.
    QString pageHeaderText() const;

    // Ports and hooks, set by the application (tests set fakes).
    void setClock(const Clock *clock);
    // The clock of the log lines and of everything else dated while the tournament runs.
    const Clock &clock() const { return *m_clock; }
    void setStandingsHook(StandingsHook hook) { m_standingsHook = std::move(hook); }
    void setLockFactory(LockFactory factory) { m_lockFactory = std::move(factory); }
    // What makes the tournaments' locks; empty when the program keeps none.
    const LockFactory &lockFactory() const { return m_lockFactory; }
    // The lock file of the tournament of code in folder.
    static QString lockFile(const QString &folder, const QString &code);
    void setOtherInstanceRunning(std::function<bool()> test) { m_otherInstanceRunning = std::move(test); }
    bool isOtherInstanceRunning() const { return m_otherInstanceRunning && m_otherInstanceRunning(); }
    void setHeaderDefaults(const HeaderDefaults &defaults) { m_files.setHeaderDefaults(defaults); }

    // Opens the tournament of code from the context's data folder. Nothing is
    // written unless it opens (apart from the log line of an answered 1039).
    // The records hold the results of the current round's journals, which
    // stay on disk until a results window (or a command that rewrites the
    // round) reads them into the saved tables.
    OpenResult open(const QString &code, const OpenQuestions &questions);
    // Gives every team and pre-registered team read without a country
    // (shorter than two characters) the country, trimmed and in capitals. Kept
    // in memory: the teams' next save writes it.
    void fillTeamCountries(const QString &country);
    // The organiser's default country setting changed while the tournament
    // is open: the players take what reading their file fills from it now
    // (a country shorter than two characters), so that the windows show, and
    // the next players save writes, what a reopening would give. Nothing is
    // written here; the windows are told when a record changed.
    void followDefaultCountry();
    // The tournament is about to close (Close Tournament, Exit, the main
    // window closing): the request flag tells the windows that they close
    // with it, and aboutToClose() goes out once, before any window closes,
    // for each window to save what it holds into the tournament without
    // telling: the closing tells a refusal once, as it asks whether to close
    // anyway. The tournament stays open.
    void beginClosing();
    // Close Tournament: beginClosing(), then saves what the windows saved
    // with the closing's own files, and only then lets the windows go
    // (releaseWindows), removes the marker, logs and resets. When the save
    // fails the tournament and every window stay as they were unless
    // closeAnyway says otherwise; returns whether it closed.
    bool close(const ClosingQuestion &closeAnyway = {}, const WindowsRelease &releaseWindows = {});
    // Exit: saves as close() does but writes no log line.
    bool closeForExit(const ClosingQuestion &closeAnyway = {}, const WindowsRelease &releaseWindows = {});
    // When the disk refused the log's "Tournament closed " line as close()
    // closed the tournament: the account of it to tell (the reason and the
    // line), else empty. Taking it clears it.
    QString takeClosingLogRefusal() { return std::exchange(m_closingLogRefusal, {}); }
    // A save left unfinished (Failure::unfinishedSave): nothing more is
    // saved until the tournament is opened again, which makes its files whole.
    bool hasUnfinishedSave() const { return m_files.hasUnfinishedSave(); }

    // The file of stem beside the open tournament's files (act.dat, kold.dat, re01 ...).
    QString tournamentFile(const QString &stem) const;
    // Appends "<text><date time>" as one quoted line to the log; text ends in
    // a blank. Inside an organiser action the line waits until the action's
    // files are written, and is dropped when they are refused.
    Status appendLog(const QString &text);
    // The same with the time of day alone (the table swap's line).
    Status appendLogTimeOfDay(const QString &text);

    // Savers: write the file concerned and emit dataChanged().
    Status saveHeader();
    Status saveRoundStatus();
    Status savePlayers();
    Status saveTeams();
    Status savePreRegistrations();
    Status savePreRegisteredTeams();
    // kamp.dat and tamp.dat.
    Status saveMatchTables();
    // skem.dat and tkem.dat.
    Status saveSchedules();
    Status savePods();
    // Players, pod.dat, round status and header as one unit (all or none).
    Status savePodAssignment();
    Status savePenalties();
    Status saveTableStarts();
    Status savePlayoff();
    Status saveQualifiers();
    // The unit the savers gather their files into (SaveUnit), or none.
    FileUnit *gathering() const { return m_files.gathering(); }
    void gatherInto(FileUnit *unit) { m_files.gatherInto(unit); }
    // Writes a gathered unit (all or none) and emits dataChanged().
    Status commitUnit(FileUnit &unit);
    // Whether the saves go into the unit of the action being dispatched
    // (ActionUnit) rather than a unit of their own.
    bool isActionGathering() const { return m_action != nullptr; }
    // Whether the action being dispatched has written files already: a
    // refusal from then on leaves that part standing and says so.
    bool actionWrotePart() const;
    // Writes what the action being dispatched has gathered so far, for work
    // that must see its files written (closing, work waiting in an event
    // loop of its own); the rest of the action writes at once. On failure
    // the records are back as the files hold them and the caller tells it.
    // Nothing happens while a unit begun inside the action is still
    // gathering, nor outside one.
    Status settleAction();
    // What a refused save tells: the system's reason, then that nothing has
    // been changed, or, once a part of the same action (or, partSaved, of
    // the caller's own steps) reached the disk, that what was saved before
    // it stands.
    QString notSavedText(const Failure &failure, bool partSaved = false) const;
    // The gate every prompt of the program passes (Questions::setGate): it
    // writes what the running action gathered before anything is shown.
    PromptGate &promptGate() { return m_promptGate; }
    // Whether a window may close or hide now: what the running action
    // gathered is written first; false keeps the window open, the action's
    // files having been refused (see ActionUnit::mayLetGo). True outside an
    // action.
    bool mayLetGo();
    // A SaveUnit joins or leaves the unit being gathered.
    void noteJoinedUnit(int change) { m_joinedUnits += change; }
    // Whether unit is the one the running organiser action gathers into.
    bool isActionUnit(const FileUnit *unit) const;
    // Re-reads preg.dat (the pre-registration printouts list what is on
    // disk); a record read back as it was held keeps its identity.
    void reloadPreRegistrations();

    // Runs the standings hook as the tournament's systems ask (full standings
    // with match points and tiebreakers, the pairing rank otherwise).
    void recomputeStandings();
    // Whether open() is bringing the tournament it read up to date (the
    // standings of the results the files hold): nothing the organiser
    // changed, so the hook leaves an individual tournament's players file to
    // the next action that changes the points, or to the closing.
    bool isOpening() const { return m_opening; }
    // Recounts the players and rebuilds the status panel and the round items.
    // A single elimination with one active player left is over: its rounds
    // become the rounds completed, saved as every change is (with the
    // action's files). Run where the records change, inside the action.
    void refreshStatus();
    // The same without changing anything: the panel and the round items show
    // the records as they are (after an action's records went back to what
    // the files hold, which no write may follow).
    void showStatus();
    // Re-applies the structure menu rules (Setup, Change to Swiss/Pods).
    void configureMenus();
    // Shows or hides one menu item (F10 in Setup, the Special Editor lock).
    void setMenuItemVisible(const QString &item, bool visible);
    // Asks the windows named (object names) to close; they are rebuilt when
    // opened again. Nothing while the tournament closes, which closes them all.
    void requestUnload(const QStringList &windows);

signals:
    void opened();
    // Close and Exit are about to save and reset the tournament: a window
    // holding input that is not saved yet saves it now.
    void aboutToClose();
    void closed();
    // Something in the data changed; windows showing it refresh or close.
    void dataChanged();
    // The tournament's log took a line (it holds no record): windows
    // listing the log show it.
    void logWritten();
    void menusChanged();
    // The status panel is to be rebuilt.
    void statusChanged();
    void unloadRequested(const QStringList &windows);
    // A tournament was opened from this data folder (remembered in qpndir).
    void dataFolderUsed(const QString &folder);

private:
    friend class ActionUnit;

    // Passes every prompt to the running action, if any.
    class ActionPromptGate : public PromptGate
    {
    public:
        explicit ActionPromptGate(TournamentSession &session) : m_session(session) {}
        Verdict beforePrompt(int number, const QString &text) override;

    private:
        TournamentSession &m_session;
    };

    Status afterSave(Status status);
    // The players take what reading their file fills from the organiser's
    // default country; true when a record changed. Nothing is written.
    bool fillPlayersAsRead();
    // Reads the current round's result journals into records, writing
    // nothing: the records then hold what the files and the journals hold
    // (a result entered since the round's tables were last saved is in its
    // journal only).
    void readJournalsInto(TournamentData &records) const;
    Status appendLogLine(const QString &line);
    Status saveForClosing();
    // The round whose journal keeps results the files lack, else 0.
    int roundKeptInJournals() const;
    // When the disk refused what the opening writes back, keeps the bytes of
    // the files the closing writes as the records hold them once opened
    // (m_writeBackOwed).
    void noteWriteBackOwed(bool writeBackRefused);
    bool finishClosing(const ClosingQuestion &closeAnyway, bool logged, const WindowsRelease &releaseWindows);
    // The closing stops and the tournament stays open.
    void stopClosing();
    void resetTournamentState();
    // The rounds of a single elimination decided (one active player left).
    void endDecidedElimination();
    bool eventInformationIncomplete() const;

    ProgramContext &m_context;
    TournamentData m_data;
    RecordIdentities m_identities;
    bool m_open = false;
    bool m_opening = false;
    TournamentFiles m_files;
    SessionRequests m_requests;
    MenuState m_menus;
    std::unique_ptr<RoundBookkeeping> m_bookkeeping;
    std::unique_ptr<Clock> m_systemClock;
    const Clock *m_clock = nullptr;
    StandingsHook m_standingsHook;
    LockFactory m_lockFactory;
    QString m_closingLogRefusal;
    // The closing's own question: whether what the windows saved as it began
    // changes the files.
    bool m_closingWindowsWork = false;
    // Where the disk refused what the opening writes back (a tournament
    // opened to be read): the files the closing writes, by path, with their
    // bytes as opened. A closing that would write just those changes nothing
    // of the organiser's.
    QHash<QString, QByteArray> m_writeBackOwed;
    std::unique_ptr<TournamentLock> m_lock;
    std::function<bool()> m_otherInstanceRunning;
    QString m_openedDate;                  // the date in the printouts' heading; empty while none is open
    ActionUnit *m_action = nullptr;        // the dispatched action's unit while it gathers
    ActionUnit *m_runningAction = nullptr; // the innermost dispatched action, gathering or not
    int m_joinedUnits = 0;                 // SaveUnits gathering into another unit
    ActionPromptGate m_promptGate{*this};
};

// The format codes a sanctioned tournament may carry when it is opened.
bool isOpenableFormatCode(int formatCode);

} // namespace scv
