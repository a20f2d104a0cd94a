/*
 * Tells from a file name whether it belongs to a tournament and lists the matching names in a
 * folder. The name tests compare the first four characters with the code, then match the rest
 * against an anchored pattern. The tests for temporaries cut the suffix and hand the remaining
 * name to the plain tests. Just ownFiles reads the disk.
 */
#include "files/TournamentFileSet.h"

#include <QDir>
#include <QRegularExpression>

namespace scv::TournamentFileSet {

bool isOwnFile(const QString &fileName, const QString &code)
{
    static const QRegularExpression stem(
        QStringLiteral("^(?:(?:fast|delt|kamp|rund|skem|elim|log|preg|pod|warn|judg|team|peam|tamp|tkem|evch|dtab|"
                       "tour|act|lock|kold|bold|unit)\\.dat|delt\\.old|(?:re|sk)\\d\\d|r\\d\\d[a-z]+\\.txt)$"),
        QRegularExpression::CaseInsensitiveOption);
    // The code must come blank padded: "AB1" matches nothing, "AB1 " does.
    if (code.size() != 4 || fileName.size() <= 4 || fileName.left(4).compare(code, Qt::CaseInsensitive) != 0)
        return false;
    return stem.match(fileName.mid(4)).hasMatch();
}

bool isSetAsideRecord(const QString &fileName, const QString &code)
{
    static const QRegularExpression stem(QStringLiteral("^unit\\.dat\\.damaged\\d*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (code.size() != 4 || fileName.size() <= 4 || fileName.left(4).compare(code, Qt::CaseInsensitive) != 0)
        return false;
    return stem.match(fileName.mid(4)).hasMatch();
}

bool isFolderListing(const QString &fileName)
{
    return fileName.compare(QLatin1String("qpnsepo.dat"), Qt::CaseInsensitive) == 0;
}

bool isOwnTemporary(const QString &fileName, const QString &code)
{
    static const QRegularExpression suffix(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    // Seven characters are the dot and its six: "AB12kamp.dat.x7Gq2Z" is tested as "AB12kamp.dat".
    return suffix.match(fileName).hasMatch() && isOwnFile(fileName.chopped(7), code);
}

bool isFolderListingTemporary(const QString &fileName)
{
    static const QRegularExpression suffix(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    return suffix.match(fileName).hasMatch() && isFolderListing(fileName.chopped(7));
}

QStringList ownFiles(const QString &dataFolder, const QString &code)
{
    QStringList own;
    // QDir takes an empty path as the current directory, so the listing must not be reached with
    // one.
    if (dataFolder.isEmpty())
        return own;
    const QStringList names = QDir(dataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (isOwnFile(name, code))
            own << name;
    }
    return own;
}

} // namespace scv::TournamentFileSet
