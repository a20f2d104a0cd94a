/*
 * Turns typed text into a membership number and finds the name stored for it, first in the
 * connected database and then in the local players list. lookUp runs the chain: lookUpNumber
 * checks or completes the text, tableFor picks the table, the directory is queried, and
 * splitFullName shapes the answer. The recorded path, not the open state of the directory, decides
 * whether a database counts as connected, so a file that failed to open is tried again at the next
 * look-up. connect sets path and format together, because lookUp derives its table from the
 * format.
 */
#include "registration/MembershipLookup.h"

#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "ports/MembershipDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace scv {

namespace {

// Compares against the plain range 0 to 9, because QChar::isDigit would also accept digits of
// other scripts. Empty text, signs and inner blanks fail.
bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

MembershipLookup::MembershipLookup(MembershipDirectory &directory) : m_directory(directory)
{
}

MembershipLookup::Format MembershipLookup::formatOf(const QString &path)
{
    const QString tail = path.right(8).toLower();
    if (tail == QLatin1String("pin2.mdb") || tail == QLatin1String("pin3.mdb") || tail == QLatin1String("pin4.mdb"))
        return Format::PerDigitTables;
    return Format::SingleTable;
}

QString MembershipLookup::tableFor(Format format, std::int32_t number)
{
    if (format == Format::SingleTable)
        return QStringLiteral("PIN");
    // The digit comes from the integer, so 12345678 gives "PIN1" and a leading zero in typed text
    // plays no part.
    const QString digits = QString::number(number);
    return QStringLiteral("PIN") + digits.left(1);
}

std::optional<std::int32_t> MembershipLookup::lookUpNumber(const QString &typed)
{
    QString text = typed.trimmed();
    if (!isAllDigits(text))
        return std::nullopt;
    if (text.size() == 8) {
        if (!isValidMembershipNumber(text))
            return std::nullopt;
        return text.toInt();
    }
    // A completion that does not come out at 8 characters is treated like text that is no number.
    // Eight digits fit in 32 bits, so toInt cannot overflow.
    if (text.size() >= 4 && text.size() <= 7) {
        const QString completed = completeMembershipNumber(text);
        if (completed.size() != 8)
            return std::nullopt;
        return completed.toInt();
    }
    return std::nullopt;
}

MemberName MembershipLookup::splitFullName(const QString &fullName)
{
    QString name = fullName;
    // Trailing blanks go first, otherwise the last blank would be the final character and the last
    // name would come out empty.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = replaceQuotes(name);
    MemberName result;
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) {
        result.lastName = name;
    } else {
        result.firstName = name.left(blank);
        result.lastName = name.mid(blank + 1);
    }
    // Replaced only after the split, so that "_" can hold a last name together: "Anna van_Berg"
    // gives "Anna" and "van Berg".
    result.firstName.replace(QLatin1Char('_'), QLatin1Char(' '));
    result.lastName.replace(QLatin1Char('_'), QLatin1Char(' '));
    return result;
}

Status MembershipLookup::connect(const QString &path)
{
    m_path = path;
    m_format = formatOf(path);
    // The connection test: the table that the probe query of the format reads.
    const QString probeTable = m_format == Format::PerDigitTables ? QStringLiteral("PIN9") : QStringLiteral("PIN");
    return m_directory.open(path, probeTable);
}

Status MembershipLookup::connectDefault(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(QString::fromLatin1(DefaultFileName));
    if (!QFileInfo(path).isFile())
        return Status::fail(0, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
    const Status connected = connect(path);
    // connect keeps the path on failure; clearing it makes later look-ups report NotConnected
    // instead of retrying this file.
    if (!connected.ok())
        disconnect();
    return connected;
}

void MembershipLookup::disconnect()
{
    m_path.clear();
    m_directory.close();
}

MembershipLookup::LookUpResult MembershipLookup::lookUp(const QString &typed)
{
    LookUpResult result;
    const std::optional<std::int32_t> number = lookUpNumber(typed);
    if (!number) {
        result.outcome = Outcome::InvalidNumber;
        return result;
    }
    result.number = *number;
    // The number is checked before this, so bad text is InvalidNumber even without a database.
    // NotConnected survives only when there is no local list, since lookUpLocally overwrites the
    // outcome.
    if (m_path.isEmpty()) {
        result.outcome = Outcome::NotConnected;
        if (hasLocalPlayers())
            lookUpLocally(result);
        return result;
    }
    // With a local list the outcome becomes Found or NotFound; databaseFailed and failure then
    // still carry the database error.
    auto failed = [this, &result](const Failure &failure) {
        result.outcome = Outcome::Failed;
        result.failure = failure;
        if (hasLocalPlayers()) {
            result.databaseFailed = true;
            lookUpLocally(result);
        }
        return result;
    };
    if (!m_directory.isOpen()) {
        // The recorded file failed its test; try it again, it may be readable now.
        const Status reopened = m_directory.open(m_path, tableFor(m_format, *number));
        if (!reopened.ok())
            return failed(reopened.failure());
    }
    auto found = m_directory.fullName(tableFor(m_format, *number), *number);
    if (!found.ok())
        return failed(found.failure());
    // The query itself succeeded here; an empty value means that the database does not know the
    // number.
    if (!found.value()) {
        result.outcome = Outcome::NotFound;
        if (hasLocalPlayers())
            lookUpLocally(result);
        return result;
    }
    result.outcome = Outcome::Found;
    result.fullName = *found.value();
    result.name = splitFullName(result.fullName);
    return result;
}

// Runs through the whole list for the full number before trying the short one, so an exact entry
// wins over an earlier seven-digit one. For 12345678 the second pass searches 2345678. The pointer
// refers into m_localPlayers and does not outlive a new setLocalPlayers.
const LocalPlayerEntry *MembershipLookup::findLocalPlayer(std::int32_t number) const
{
    auto find = [this](std::int32_t wanted) -> const LocalPlayerEntry * {
        for (const LocalPlayerEntry &entry : m_localPlayers) {
            if (entry.number == wanted)
                return &entry;
        }
        return nullptr;
    };
    if (const LocalPlayerEntry *entry = find(number))
        return entry;
    // A list may still hold the old number without its check digit.
    if (number >= 10000000)
        return find(number % 10000000);
    return nullptr;
}

// Needs result.number to be set, and replaces whatever outcome the caller stored.
void MembershipLookup::lookUpLocally(LookUpResult &result) const
{
    result.localSearched = true;
    const LocalPlayerEntry *entry = findLocalPlayer(result.number);
    if (!entry) {
        result.outcome = Outcome::NotFound;
        result.notFoundInLocalList = true;
        return;
    }
    result.outcome = Outcome::Found;
    // Joined into one text so that list names pass through the same splitting as database names.
    result.fullName = entry->firstName.trimmed() + QLatin1Char(' ') + entry->lastName.trimmed();
    result.name = splitFullName(result.fullName);
}

} // namespace scv
