#include "standings/OtherTournaments.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "files/UnitIntent.h"
#include "session/TournamentSession.h"

#include <QDir>
#include <QFileInfo>

namespace scv {

namespace {

const QLatin1String HeaderStem("fast.dat");
// The width of the names in the tournament list.
constexpr int ListedNameWidth = 50;

// The loader's options for a tournament that is only read.
LoadOptions readOnly()
{
    LoadOptions options;
    options.readingOtherTournament = true;
    options.writeBack = false;
    options.convertOlderLayout = true; // converted in memory; the file stays as it is
    return options;
}

bool isFourLettersOrDigits(const QString &code)
{
    if (code.size() != 4)
        return false;
    for (const QChar c : code) {
        const bool asciiAlnum = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!asciiAlnum)
            return false;
    }
    return true;
}

} // namespace

OtherTournaments::OtherTournaments(QString dataFolder, const TextCodec &codec)
    : m_dataFolder(std::move(dataFolder)), m_codec(codec), m_files(codec)
{
}

QList<OtherTournaments::Summary> OtherTournaments::summaries() const
{
    QList<Summary> list;
    const QDir folder(m_dataFolder);
    if (m_dataFolder.isEmpty() || !folder.exists())
        return list;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.size() != 4 + HeaderStem.size() || !name.endsWith(HeaderStem, Qt::CaseInsensitive))
            continue;
        const Result<QString> code = TournamentFiles::normalizeCode(name.left(4));
        if (!code)
            continue;
        TournamentData probe;
        probe.dataFolder = m_dataFolder;
        probe.tournamentCode = code.value();
        probe.files = TournamentFiles::fileNames(m_dataFolder, code.value());
        const Result<RoundStatus> status = m_files.readRoundStatus(probe.files.roundStatus);
        if (!status)
            continue;
        probe.roundStatus = status.value();
        if (!m_files.readHeader(probe, readOnly()))
            continue;
        Summary summary;
        summary.code = code.value();
        summary.header = probe.header;
        summary.roundStatus = probe.roundStatus;
        summary.hasPlayersAndRounds = QFileInfo(probe.files.players).isFile() &&
                                      QFileInfo(probe.files.matches).isFile() &&
                                      QFileInfo(probe.files.schedule).isFile();
        list.append(summary);
    }
    return list;
}

Result<TournamentData> OtherTournaments::load(const QString &code) const
{
    return m_files.loadAll(m_dataFolder, code, readOnly());
}

QString OtherTournaments::listedNameAndCode(const TournamentFileNames &files, const QString &code) const
{
    QString nameAndCode = m_files.listedName(files.header).left(ListedNameWidth);
    while (nameAndCode.endsWith(QLatin1Char(' ')))
        nameAndCode.chop(1);
    return nameAndCode + QLatin1Char(' ') + code;
}

Result<std::shared_ptr<TournamentLock>> OtherTournaments::claimLock(const TournamentFileNames &files,
                                                                    const QString &code) const
{
    if (!m_lockFactory)
        return std::shared_ptr<TournamentLock>();
    std::shared_ptr<TournamentLock> lock = m_lockFactory(TournamentSession::lockFile(m_dataFolder, code));
    if (!lock)
        return std::shared_ptr<TournamentLock>();
    const LockClaim claim = lock->tryLock();
    if (claim.isHeldElsewhere())
        return Result<std::shared_ptr<TournamentLock>>::fail(TargetHeldElsewhere, listedNameAndCode(files, code));
    // A lock the disk refuses is held by no other copy either: the write
    // that follows tells the disk's reason.
    return claim.isTaken() ? lock : std::shared_ptr<TournamentLock>();
}

Result<TournamentFileNames> OtherTournaments::checkTarget(const QString &code, const TargetQuestions &questions) const
{
    if (!isFourLettersOrDigits(code))
        return Result<TournamentFileNames>::fail(LoadFailure::BadCode, code);
    const QString upper = code.toUpper();
    const TournamentFileNames files = TournamentFiles::fileNames(m_dataFolder, upper);
    for (const QString &path : {files.header, files.roundStatus}) {
        if (!QFileInfo(path).isFile())
            return Result<TournamentFileNames>::fail(0, QStringLiteral("File not found: %1").arg(path));
    }
    // A copy that holds the tournament's lock has it open for sure: refused
    // at once, as opening it here is, with nothing asked. The lock is let go
    // again; the write claims it anew.
    if (const Result<std::shared_ptr<TournamentLock>> lock = claimLock(files, upper); !lock)
        return lock.failure();
    // The open marker counts only while another copy runs; then the
    // organiser decides, by the name the tournament list shows.
    if (QFileInfo::exists(TournamentFiles::tournamentFile(m_dataFolder, upper, QStringLiteral("act.dat"))) &&
        questions.otherInstanceRunning && questions.otherInstanceRunning()) {
        if (!questions.confirmAlreadyOpen || !questions.confirmAlreadyOpen(listedNameAndCode(files, upper)))
            return Result<TournamentFileNames>::fail(TargetDeclined, upper);
    }
    const Result<RoundStatus> status = m_files.readRoundStatus(files.roundStatus);
    if (!status)
        return status.failure();
    if (status->currentRound > 0)
        return Result<TournamentFileNames>::fail(107, upper);
    // A whole record is completed by the write itself; a damaged one only
    // the target's opening may decide about, and nothing is written before.
    if (UnitIntent::mayBeWaiting(m_dataFolder, upper)) {
        const UnitIntent::Reading record = UnitIntent::read(m_dataFolder, upper);
        if (record.state == UnitIntent::Reading::State::Damaged)
            return Result<TournamentFileNames>::fail(TargetRecordDamaged, QFileInfo(record.path).fileName() +
                                                                              QStringLiteral(": ") + record.reason);
    }
    return files;
}

QString OtherTournaments::targetRefusalText(const Failure &failure, const MessageCatalogue &catalogue)
{
    switch (failure.messageNumber) {
    case 0:
        return failure.detail;
    case TargetDeclined:
        return {};
    case TargetRecordDamaged:
        return SaveMessages::damagedRecordOfTarget(failure.detail, catalogue.language() == MessageCatalogue::Japanese);
    case TargetHeldElsewhere:
        // As opening tells it: the name and code, and the warning without its question.
        return catalogue.message(1039) + failure.detail + catalogue.message(1040).section(QLatin1Char('\r'), 0, 0);
    case LoadFailure::BadCode:
    case LoadFailure::ValueOutOfRange:
        return catalogue.message(failure.messageNumber) + QStringLiteral(": ") + failure.detail;
    default:
        return catalogue.message(failure.messageNumber);
    }
}

int OtherTournaments::targetRefusalNumber(const Failure &failure)
{
    // The record's text is the system's own, with no catalogue number.
    return failure.messageNumber == TargetRecordDamaged ? 0 : failure.messageNumber;
}

bool OtherTournaments::hasPreRegistrations(const TournamentFileNames &target)
{
    const QFileInfo info(target.preRegistrations);
    return info.isFile() && info.size() > 0;
}

Status OtherTournaments::writePreRegistrations(const TournamentFileNames &target,
                                               const QList<PreRegistration> &records) const
{
    if (records.isEmpty())
        return Status::success();
    // Held while the file is written: a copy that opened the target since it
    // was checked keeps it, and none opens it meanwhile.
    const QString code = QFileInfo(target.header).fileName().left(4).toUpper();
    const Result<std::shared_ptr<TournamentLock>> lock = claimLock(target, code);
    if (!lock)
        return lock.failure();
    TournamentData data;
    data.dataFolder = m_dataFolder;
    data.files = target;
    for (const PreRegistration &record : records)
        data.preRegistrations.append(record);
    return m_files.savePreRegistrations(data);
}

} // namespace scv
