#include "session/TournamentSession.h"

#include "commands/MenuRules.h"
#include "common/LogDateTime.h"
#include "files/AtomicFileWriter.h"
#include "files/FileUnit.h"
#include "files/SaveMessages.h"
#include "files/TournamentRecords.h"
#include "files/UnitIntent.h"
#include "files/WriteWatch.h"
#include "ports/SystemClock.h"
#include "ports/TournamentLock.h"
#include "session/ActionUnit.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <optional>
#include <utility>

namespace scv {

Q_LOGGING_CATEGORY(lcSession, "scv.session")

namespace {

// Every open tournament claims its files with this lock file beside them.
const QString LockStem = QStringLiteral("lock.dat");
// The tournament list shows this much of a name.
constexpr int ListedNameWidth = 50;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What an opening could not write while the tournament opened all the same.
struct OpeningRefusals
{
    std::optional<Failure> lock;
    std::optional<Failure> writeBack;
    QStringList notWrittenBack;
    std::optional<Failure> log;
    QStringList linesNotLogged;

    void appendLogLine(const QString &path, const QString &line, const TextCodec &codec)
    {
        const Status written = LineAppender::appendLine(path, line, codec);
        if (written)
            return;
        if (!log)
            log = written.failure();
        linesNotLogged << line;
    }
    // Empty when everything was written.
    QString text(bool japanese) const
    {
        return SaveMessages::openedDespite(lock, writeBack, notWrittenBack, log, linesNotLogged, japanese);
    }
};

} // namespace

bool isOpenableFormatCode(int code)
{
    static constexpr int valid[] = {0,  5,  6,  8,  15, 16, 19, 26, 30, 31, 32, 33, 34, 35, 36, 37,
                                    50, 51, 68, 69, 74, 75, 76, 77, 78, 79, 80, 82, 83, 86, 87};
    for (int v : valid) {
        if (v == code)
            return true;
    }
    return false;
}

TournamentSession::TournamentSession(ProgramContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_files(context.codec),
      m_bookkeeping(std::make_unique<RoundBookkeeping>(*this)), m_systemClock(std::make_unique<SystemClock>()),
      m_clock(m_systemClock.get())
{
    m_data.tournamentCode = QStringLiteral("    ");
    m_files.setClock(m_clock);
    MenuRules::hideSpecialEditor(m_menus);
}

TournamentSession::~TournamentSession() = default;

QString TournamentSession::lockFile(const QString &folder, const QString &code)
{
    return TournamentFiles::tournamentFile(folder, code, LockStem);
}

void TournamentSession::followCodePage()
{
    const HeaderDefaults defaults = m_files.headerDefaults();
    m_files = TournamentFiles(m_context.codec, defaults);
    m_files.setClock(m_clock);
}

void TournamentSession::setClock(const Clock *clock)
{
    m_clock = clock != nullptr ? clock : m_systemClock.get();
    m_files.setClock(m_clock);
}

QString TournamentSession::pageHeaderText() const
{
    if (m_openedDate.isEmpty())
        return {};
    return m_context.versionText + QStringLiteral("  ") + m_data.header.name + QLatin1Char(' ') + m_openedDate;
}

QString TournamentSession::tournamentFile(const QString &stem) const
{
    return TournamentFiles::tournamentFile(m_data.dataFolder, m_data.tournamentCode, stem);
}

Status TournamentSession::appendLog(const QString &text)
{
    if (m_data.files.log.isEmpty())
        return Status::fail(0, QStringLiteral("No tournament"));
    return appendLogLine(quoted(text + formatLogDateTime(m_clock->now())));
}

Status TournamentSession::appendLogTimeOfDay(const QString &text)
{
    if (m_data.files.log.isEmpty())
        return Status::fail(0, QStringLiteral("No tournament"));
    const QString time = QLocale::c().toString(m_clock->now().time(), QStringLiteral("h:mm:ss AP"));
    return appendLogLine(quoted(text + time));
}

Status TournamentSession::appendLogLine(const QString &line)
{
    // A line of the log follows the files it speaks of.
    if (m_action != nullptr && m_action->isGathering())
        return m_action->holdLogLine(m_data.files.log, line);
    const Status written = LineAppender::appendLine(m_data.files.log, line, m_context.codec);
    if (written) {
        emit logWritten();
        return written;
    }
    // The line is missing from the log: said as such, by the caller or by
    // the organiser's action when it returns.
    if (m_runningAction != nullptr)
        return m_runningAction->logLineRefused(line, written.failure());
    return Failure{0, SaveMessages::logNotWritten(written.failure(), {line}, m_context.language == 2)};
}

bool TournamentSession::eventInformationIncomplete() const
{
    const TournamentHeader &h = m_data.header;
    const QString number = h.sanctioningNumber;
    if (number.length() != 11 && number.length() != 12 && number != QStringLiteral("1"))
        return true;
    if (h.eventDate.length() != 8 || h.name.length() < 3 || h.formatCode == 0 || h.address1.length() < 3 ||
        h.city.length() < 2 || h.country.length() < 2)
        return true;
    if (h.organizerNumber.toNumber() == 0 || h.organizerName.length() < 3)
        return true;
    const bool regionBad = !h.region.isEmpty() && h.region.length() != 2 && h.region.length() != 3;
    // A US ZIP code is five digits, leading zeros included (02134 is stored as 2134).
    if (h.country.length() == 2 && h.country.compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0 &&
        (h.zipCode().isEmpty() || regionBad))
        return true;
    static const QStringList regionCountries = {QStringLiteral("CA"), QStringLiteral("AU"), QStringLiteral("DE"),
                                                QStringLiteral("CN"), QStringLiteral("IT"), QStringLiteral("JP"),
                                                QStringLiteral("MX")};
    return regionCountries.contains(h.country) && regionBad;
}

TournamentSession::OpenResult TournamentSession::open(const QString &typedCode, const OpenQuestions &questions)
{
    // The opening is a unit of its own, wherever it is asked for.
    const WriteWatch::Inside opening;
    const QScopedValueRollback<bool> reading(m_opening, true);
    OpenResult result;
    if (m_open) {
        result.failure = Failure{96, {}};
        return result;
    }
    const Result<QString> code = TournamentFiles::normalizeCode(typedCode.toUpper());
    if (!code) {
        result.failure = code.failure();
        return result;
    }
    const QString folder = m_context.dataFolder;
    // What the disk refuses on the way, told once the tournament is open.
    OpeningRefusals refused;

    TournamentData probe;
    probe.dataFolder = folder;
    probe.tournamentCode = code.value();
    probe.files = TournamentFiles::fileNames(folder, code.value());

    // The tournament's lock, claimed once: a copy of the program that holds
    // it has the tournament open.
    std::unique_ptr<TournamentLock> lock;
    std::optional<LockClaim> claim;
    const auto claimLock = [&] {
        if (!claim) {
            lock = m_lockFactory ? m_lockFactory(lockFile(folder, code.value())) : nullptr;
            claim = lock ? lock->tryLock() : LockClaim::taken();
        }
        return *claim;
    };

    // A marker while another copy runs: asked before anything is read, by the
    // name the list shows; Yes is logged whatever the opening finds next. A
    // copy that holds the tournament's lock has it open for sure: it is said
    // at once, nothing is asked and nothing is logged in the tournament that
    // copy holds.
    const QString marker = TournamentFiles::tournamentFile(folder, code.value(), QStringLiteral("act.dat"));
    if (QFile::exists(marker) && m_otherInstanceRunning && m_otherInstanceRunning()) {
        const QString listed = m_files.listedName(probe.files.header).left(ListedNameWidth);
        QString nameAndCode = listed;
        while (nameAndCode.endsWith(QLatin1Char(' ')))
            nameAndCode.chop(1);
        nameAndCode += QLatin1Char(' ') + code.value().trimmed();
        if (claimLock().isHeldElsewhere()) {
            result.failure = Failure{1039, nameAndCode};
            return result;
        }
        if (!questions.confirmAlreadyOpen || !questions.confirmAlreadyOpen(nameAndCode)) {
            result.outcome = OpenOutcome::Declined;
            return result;
        }
        refused.appendLogLine(
            probe.files.log,
            quoted(QStringLiteral("Previous instance probably violated ") + formatLogDateTime(m_clock->now())),
            m_context.codec);
    }

    // Round status and header next, without writing anything: the refusals
    // and questions below must leave the tournament's files as they were. A
    // save cut short is completed below, once the tournament is claimed;
    // until then its files are read as it will leave them. Its record
    // damaged, the files are read as they are, if the organiser says so.
    const bool japanese = m_context.language == 2;
    const UnitIntent::Reading record = UnitIntent::read(folder, code.value());
    if (record.state == UnitIntent::Reading::State::Damaged) {
        const QString name = QFileInfo(record.path).fileName();
        const QString text = SaveMessages::damagedRecord(name + QStringLiteral(": ") + record.reason,
                                                         name + QStringLiteral(".damaged"), japanese);
        if (!questions.openDespiteDamagedRecord || !questions.openDespiteDamagedRecord(text)) {
            result.outcome = OpenOutcome::Declined;
            return result;
        }
    } else if (record.state == UnitIntent::Reading::State::Whole) {
        record.intent.redirect(folder, probe.files);
    }
    const Result<RoundStatus> status = m_files.readRoundStatus(probe.files.roundStatus);
    if (!status) {
        result.failure = status.failure();
        return result;
    }
    probe.roundStatus = status.value();
    LoadOptions options;
    options.defaultCountry = m_context.localSettings.defaultCountry();
    options.writeBack = false;
    if (const Status header = m_files.readHeader(probe, options); !header) {
        result.failure = header.failure();
        return result;
    }
    // readHeader refused a capacity above the program's (446).
    const TournamentHeader &h = probe.header;

    emit dataFolderUsed(folder);

    if (h.sanctioned == 1 && !isOpenableFormatCode(h.formatCode)) {
        result.failure = Failure{859, {}};
        return result;
    }
    const auto confirm = [&](int message) { return questions.confirm && questions.confirm(message); };
    if (h.teamEvent > 0) {
        if (!confirm(1409)) {
            result.outcome = OpenOutcome::Declined;
            return result;
        }
    } else if (h.singleElimination && !h.circuitSeededElimination) {
        if (!confirm(1440)) {
            result.outcome = OpenOutcome::Declined;
            return result;
        }
    }

    if (m_lockFactory) {
        if (claimLock().isHeldElsewhere()) {
            result.failure = Failure{1039, h.name.trimmed() + QLatin1Char(' ') + code.value().trimmed()};
            return result;
        }
        // A lock the disk refuses is held by no other copy either (a folder
        // that takes no writes, a full disk): the tournament opens, and the
        // organiser learns that nothing keeps another copy out.
        if (claimLock().isRefused()) {
            refused.lock = Failure{0, claimLock().reason};
            lock.reset();
        }
    }

    if (record.state == UnitIntent::Reading::State::Damaged) {
        if (const Result<QString> aside = UnitIntent::setAside(folder, code.value()); !aside) {
            result.failure = Failure{0, SaveMessages::cannotFinish(aside.failure().detail, japanese)};
            return result;
        }
    }
    if (const Status completed = UnitIntent::completeInterrupted(folder, code.value()); !completed) {
        result.failure = Failure{0, SaveMessages::cannotFinish(completed.failure().detail, japanese)};
        return result;
    }

    options.writeBack = true;
    LoadNotices notices;
    Result<TournamentData> loaded = m_files.loadAll(folder, code.value(), options, &notices);
    if (!loaded && loaded.failure().messageNumber == LoadFailure::ConversionPossible) {
        if (!confirm(LoadFailure::ConversionPossible)) {
            result.outcome = OpenOutcome::Declined;
            return result;
        }
        options.convertOlderLayout = true;
        loaded = m_files.loadAll(folder, code.value(), options, &notices);
    }
    if (!loaded) {
        result.failure = loaded.failure();
        return result;
    }
    refused.writeBack = notices.writeBackRefused;
    refused.notWrittenBack = notices.notWrittenBack;

    m_data = std::move(loaded.value());
    identifyRecords();
    m_lock = std::move(lock);
    m_open = true;
    m_requests = SessionRequests{};
    TournamentHeader &header = m_data.header;
    if (header.teamEvent > 0) {
        header.teamEvent = 1;
        header.singleElimination = false;
    }
    // The tournament's own language: Japanese only where the system passes the
    // Japanese test, else the interface keeps its language. A Japanese
    // tournament takes the Japanese fonts and the given name first either way.
    if (header.language == 2) {
        if (m_context.japaneseSystem)
            m_context.language = 2;
        m_context.japaneseFonts = true;
        header.nameOrder = 0;
    } else {
        m_context.language = 1;
        m_context.japaneseFonts = false;
    }

    m_files.startAfresh(m_context.language == 2);
    // Results entered since the round's tables were saved (an interruption
    // left them in the journals) count as the files hold them: in the status
    // panel, the standings and whatever an action puts back after a refusal.
    readJournalsInto(m_data);

    m_menus.clear();
    MenuRules::hideSpecialEditor(m_menus);
    MenuRules::configureForTournament(m_menus, m_data);
    if (m_data.playerCount() > 0)
        recomputeStandings();
    MenuRules::applyOpeningGroup1(m_menus, m_data);
    if (header.teamEvent == 1 && m_data.roundStatus.nationalTeamFormat == 1) {
        m_data.roundStatus.startPointsCarried = 1;
        m_requests.addStartPoints = 1;
    }
    MenuRules::applyOpeningGroup2(m_menus, m_data);

    if (!AtomicFileWriter::writeLines(tournamentFile(QStringLiteral("act.dat")), {quoted(QStringLiteral("***"))},
                                      m_context.codec))
        qCWarning(lcSession) << "open marker not written";
    refused.appendLogLine(m_data.files.log,
                          quoted(QStringLiteral("Tournament opened ") + formatLogDateTime(m_clock->now())),
                          m_context.codec);
    result.writesRefused = refused.text(m_context.language == 2);
    noteWriteBackOwed(refused.writeBack.has_value());

    result.outcome = OpenOutcome::Opened;
    result.notices = notices;
    result.eventInformationIncomplete =
        header.sanctioned == 1 && header.twoRoleScoring == 0 && eventInformationIncomplete();
    m_openedDate = m_clock->now().date().toString(QStringLiteral("M/d/yyyy"));
    emit menusChanged();
    emit opened();
    refreshStatus();
    return result;
}

void TournamentSession::fillTeamCountries(const QString &country)
{
    const QString code = country.trimmed().toUpper();
    for (TeamRecord &team : m_data.teams) {
        if (team.country.size() < 2)
            team.country = code;
    }
    for (PreRegisteredTeam &team : m_data.preRegisteredTeams) {
        if (team.country.size() < 2)
            team.country = code;
    }
}

void TournamentSession::followDefaultCountry()
{
    if (!m_open || !fillPlayersAsRead())
        return;
    emit dataChanged();
}

bool TournamentSession::fillPlayersAsRead()
{
    return fillFromDefaultCountry(m_data, m_context.localSettings.defaultCountry());
}

Status TournamentSession::saveForClosing()
{
    m_requests.closingTournament = true;
    // After a save left unfinished the files are made whole by the next
    // opening alone: closing writes nothing more.
    if (m_files.hasUnfinishedSave())
        return Status::success();
    // One unit, so that a kill while closing leaves the files agreeing; on a
    // failure the files stay as they were and the first reason is told.
    // What it writes is one set: results the records hold beyond the files
    // (read from the journals at the opening, or entered in a results window
    // whose round was not saved) go into the tables with the round status
    // they give, and a round they complete into the standings, whose points
    // the players carry. Files the disk holds already are not written again:
    // a tournament where nothing changed (one opened to be read) closes
    // without a write.
    Status saved = Status::success();
    {
        SaveUnit unit(*this);
        // What the windows saved as the closing began, taken over by the unit.
        m_closingWindowsWork = unit.changesFiles(m_writeBackOwed);
        const RoundStatus &rounds = m_data.roundStatus;
        if (rounds.currentRound > 0) {
            const int completedBefore = rounds.roundsCompleted;
            saved.keepFirstFailure(m_bookkeeping->updateRoundStatus());
            // While closing the recount leaves the standings alone: they are
            // recomputed here when the closing completes a round or the
            // current round is completed (one of its results may have
            // changed since the files were written), so that the players
            // saved below carry their points.
            if (saved && rounds.roundsCompleted > 0 &&
                (rounds.roundsCompleted > completedBefore || rounds.roundsCompleted == rounds.currentRound)) {
                recomputeStandings();
                // A team's points are in its record too.
                if (m_data.header.teamEvent > 0)
                    saved.keepFirstFailure(saveTeams());
            }
        }
        if (m_data.playerCount() > 0) {
            saved.keepFirstFailure(savePlayers());
            if (m_data.header.pairingOnEnrollment == 1) {
                saved.keepFirstFailure(saveSchedules());
                // Round 1 of pairing on enrollment is made by its results
                // before it counts as paired: its tables and its round status
                // go with the players they enrolled.
                if (m_data.roundStatus.currentRound == 0) {
                    saved.keepFirstFailure(saveMatchTables());
                    saved.keepFirstFailure(saveRoundStatus());
                }
            }
        }
        saved.keepFirstFailure(saveHeader());
        if (saved) {
            // What the opening would have written back had the disk let it
            // (a folder that takes no writes) is no work of the organiser's:
            // every opening derives it from the files again.
            unit.leaveOutUnchanged(m_writeBackOwed);
            saved = unit.commit();
        }
    }
    // Inside an action the closing files join what the action gathered:
    // both are written now, before the tournament is closed, or neither is.
    if (m_action != nullptr && m_joinedUnits == 0) {
        if (saved)
            saved = settleAction();
        else
            m_action->abandon();
    }
    return saved;
}

bool TournamentSession::finishClosing(const ClosingQuestion &closeAnyway, bool logged,
                                      const WindowsRelease &releaseWindows)
{
    // The closing is a unit of its own, wherever it is asked for.
    const WriteWatch::Inside closing;
    if (const Status saved = saveForClosing(); !saved) {
        ClosingRefusal refusal;
        static_cast<Failure &>(refusal) = saved.failure();
        refusal.resultsKeptInRound = roundKeptInJournals();
        refusal.windowsWorkLost = m_closingWindowsWork;
        if (!closeAnyway || !closeAnyway(refusal)) {
            stopClosing();
            return false;
        }
    }
    // The windows go only now: a refusal above has left every one of them
    // as it was.
    if (releaseWindows && !releaseWindows()) {
        stopClosing();
        return false;
    }
    QFile::remove(tournamentFile(QStringLiteral("act.dat")));
    m_closingLogRefusal.clear();
    if (logged) {
        // Closed all the same: the caller tells the line missing from the log.
        if (const Status written = appendLog(QStringLiteral("Tournament closed ")); !written)
            m_closingLogRefusal = written.failure().detail;
    }
    resetTournamentState();
    return true;
}

void TournamentSession::noteWriteBackOwed(bool writeBackRefused)
{
    m_writeBackOwed.clear();
    if (!writeBackRefused)
        return;
    // The files the closing writes, as the records hold them once opened:
    // gathered, never written.
    FileUnit owed;
    FileUnit *gathering = m_files.gathering();
    m_files.gatherInto(&owed);
    (void)m_files.saveRoundStatus(m_data);
    (void)m_files.saveMatches(m_data);
    (void)m_files.saveSchedules(m_data);
    (void)m_files.savePlayers(m_data);
    if (m_data.header.teamEvent > 0)
        (void)m_files.saveTeams(m_data);
    (void)m_files.saveHeader(m_data);
    m_files.gatherInto(gathering);
    for (const auto &[path, bytes] : owed.files())
        m_writeBackOwed.insert(path, bytes);
}

int TournamentSession::roundKeptInJournals() const
{
    if (!m_open)
        return 0;
    const ResultJournal journal(m_data.dataFolder, m_data.tournamentCode, m_context.codec);
    const int round = m_data.roundStatus.currentRound;
    TournamentData scratch = m_data;
    if (round > 0 && journal.replay(scratch, round).results > 0)
        return round;
    if (m_data.header.pairingOnEnrollment == 1 && round <= 1 &&
        journal.replayEnrollment(scratch, m_data.preRegistrations.count()).results > 0)
        return 1;
    return 0;
}

void TournamentSession::stopClosing()
{
    m_requests.closingTournament = false;
    emit dataChanged();
}

void TournamentSession::beginClosing()
{
    if (!m_open || m_requests.closingTournament)
        return;
    m_requests.closingTournament = true;
    emit aboutToClose();
}

bool TournamentSession::close(const ClosingQuestion &closeAnyway, const WindowsRelease &releaseWindows)
{
    if (!m_open)
        return true;
    beginClosing();
    return finishClosing(closeAnyway, true, releaseWindows);
}

bool TournamentSession::closeForExit(const ClosingQuestion &closeAnyway, const WindowsRelease &releaseWindows)
{
    if (!m_open)
        return true;
    beginClosing();
    return finishClosing(closeAnyway, false, releaseWindows);
}

void TournamentSession::resetTournamentState()
{
    m_open = false;
    m_files.startAfresh(m_context.language == 2);
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
    QFile::remove(QDir(m_data.dataFolder.isEmpty() ? m_context.dataFolder : m_data.dataFolder)
                      .filePath(QStringLiteral("qpnsepo.dat")));
    m_data = TournamentData{};
    m_data.tournamentCode = QStringLiteral("    ");
    m_requests = SessionRequests{};
    m_openedDate.clear();
    m_writeBackOwed.clear();
    m_menus.clear();
    MenuRules::hideSpecialEditor(m_menus);
    emit menusChanged();
    emit closed();
}

RecordIdentity TournamentSession::playerIdentity(int number)
{
    identifyRecords();
    return m_data.players.contains(number) ? m_data.players[number].identity : RecordIdentity{};
}

RecordIdentity TournamentSession::teamIdentity(int number)
{
    identifyRecords();
    return m_data.teams.contains(number) ? m_data.teams[number].identity : RecordIdentity{};
}

RecordIdentity TournamentSession::preRegistrationIdentity(int number)
{
    identifyRecords();
    return m_data.preRegistrations.contains(number) ? m_data.preRegistrations[number].identity : RecordIdentity{};
}

RecordIdentity TournamentSession::preRegisteredTeamIdentity(int number)
{
    identifyRecords();
    return m_data.preRegisteredTeams.contains(number) ? m_data.preRegisteredTeams[number].identity : RecordIdentity{};
}

Status TournamentSession::afterSave(Status status)
{
    if (!status)
        qCWarning(lcSession) << "save failed:" << status.failure().detail;
    else
        // The records saved are held as a reopening reads them: a player
        // stored without a country (one entered after the organiser's
        // default country was set) takes it here, nothing more is written.
        (void)fillPlayersAsRead();
    identifyRecords();
    emit dataChanged();
    return status;
}

Status TournamentSession::saveHeader()
{
    return afterSave(m_files.saveHeader(m_data));
}
Status TournamentSession::saveRoundStatus()
{
    return afterSave(m_files.saveRoundStatus(m_data));
}
Status TournamentSession::savePlayers()
{
    return afterSave(m_files.savePlayers(m_data));
}
Status TournamentSession::saveTeams()
{
    return afterSave(m_files.saveTeams(m_data));
}
Status TournamentSession::savePreRegistrations()
{
    return afterSave(m_files.savePreRegistrations(m_data));
}
Status TournamentSession::savePreRegisteredTeams()
{
    return afterSave(m_files.savePreRegisteredTeams(m_data));
}
Status TournamentSession::saveMatchTables()
{
    return afterSave(m_files.saveMatches(m_data));
}
Status TournamentSession::saveSchedules()
{
    return afterSave(m_files.saveSchedules(m_data));
}
Status TournamentSession::savePods()
{
    return afterSave(m_files.savePods(m_data));
}
Status TournamentSession::savePodAssignment()
{
    return afterSave(m_files.savePodAssignment(m_data));
}
Status TournamentSession::savePenalties()
{
    return afterSave(m_files.savePenalties(m_data));
}
Status TournamentSession::saveTableStarts()
{
    return afterSave(m_files.saveTableStarts(m_data));
}
Status TournamentSession::savePlayoff()
{
    return afterSave(m_files.savePlayoff(m_data));
}
Status TournamentSession::saveQualifiers()
{
    return afterSave(m_files.saveQualifiers(m_data));
}

Status TournamentSession::commitUnit(FileUnit &unit)
{
    return afterSave(m_files.commit(unit));
}

bool TournamentSession::isActionUnit(const FileUnit *unit) const
{
    return m_action != nullptr && m_action->isGathering() && m_action->unit() == unit;
}

Status TournamentSession::settleAction()
{
    if (m_action == nullptr || m_joinedUnits > 0)
        return Status::success();
    return m_action->release();
}

bool TournamentSession::actionWrotePart() const
{
    return m_action != nullptr && m_action->hasWrittenPart();
}

QString TournamentSession::notSavedText(const Failure &failure, bool partSaved) const
{
    const bool japanese = m_context.language == 2;
    if (partSaved || actionWrotePart())
        return SaveMessages::notSavedAfterPart(failure, japanese);
    return SaveMessages::notSaved(failure, japanese);
}

bool TournamentSession::mayLetGo()
{
    return m_action == nullptr || m_action->mayLetGo();
}

PromptGate::Verdict TournamentSession::ActionPromptGate::beforePrompt(int number, const QString &text)
{
    // After the action let its files go (closing, work waiting), it still
    // learns that a prompt tells the log lines refused meanwhile.
    ActionUnit *action = m_session.m_action != nullptr ? m_session.m_action : m_session.m_runningAction;
    if (action == nullptr)
        return {};
    return action->beforePrompt(number, text);
}

void TournamentSession::reloadPreRegistrations()
{
    if (!m_open)
        return;
    // A pre-registration read back as the program held it is the same
    // person: it keeps its identity, and the work windows hold for it.
    const NumberedList<PreRegistration> held = m_data.preRegistrations;
    m_files.readPreRegistrations(m_data);
    for (int i = 1; i <= m_data.preRegistrations.count(); ++i) {
        if (held.contains(i) && held[i] == m_data.preRegistrations[i])
            m_data.preRegistrations[i].identity = held[i].identity;
    }
}

void TournamentSession::recomputeStandings()
{
    if (!m_standingsHook)
        return;
    const bool full = m_data.header.matchPointSystem == 1 && m_data.header.tiebreakerSystem > 0;
    if (full) {
        m_requests.listingCode = 1;
        m_requests.rangeStandings = 0;
    }
    m_standingsHook(*this, full);
}

void TournamentSession::readJournalsInto(TournamentData &records) const
{
    ResultJournal(records.dataFolder, records.tournamentCode, m_context.codec).readInto(records);
}

void TournamentSession::refreshStatus()
{
    if (m_open)
        endDecidedElimination();
    showStatus();
}

void TournamentSession::showStatus()
{
    if (m_open) {
        TournamentFiles::countPlayerStatus(m_data);
        MenuRules::applyRoundState(m_menus, m_data);
        emit menusChanged();
    }
    emit statusChanged();
}

void TournamentSession::endDecidedElimination()
{
    if (!m_data.header.singleElimination || m_data.header.rounds == m_data.roundStatus.roundsCompleted)
        return;
    int active = 0;
    for (const PlayerRecord &p : std::as_const(m_data.players))
        active += p.status == PlayerStatus::Active ? 1 : 0;
    if (active != 1)
        return;
    const int planned = m_data.header.rounds;
    m_data.header.rounds = m_data.roundStatus.roundsCompleted;
    // The header carries the counts of the players' statuses.
    TournamentFiles::countPlayerStatus(m_data);
    // With the action's files, or at once outside an action. Refused, the
    // records keep the rounds the file holds (the action tells why); the
    // next refresh tries again.
    if (const Status saved = m_files.saveHeader(m_data); !saved) {
        m_data.header.rounds = planned;
        qCWarning(lcSession) << "the rounds of the decided elimination not saved:" << saved.failure().detail;
    }
}

void TournamentSession::configureMenus()
{
    MenuRules::configureForTournament(m_menus, m_data);
    emit menusChanged();
}

void TournamentSession::setMenuItemVisible(const QString &item, bool visible)
{
    m_menus.setVisible(item, visible);
    emit menusChanged();
}

void TournamentSession::requestUnload(const QStringList &windows)
{
    // The closing closes every window itself once its files are written; a
    // closing stopped keeps each of them as it was.
    if (m_requests.closingTournament)
        return;
    emit unloadRequested(windows);
}

} // namespace scv
