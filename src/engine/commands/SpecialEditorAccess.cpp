/*
 * Judges a typed access code by hashing it and comparing the hex text with a digest taken from the
 * settings file. The constructor trims and lower-cases the stored digest, which is the form
 * digestOf gives, so check can compare the two exactly. check looks at the shape first, so a
 * mistyped answer gets another verdict than a wrong code.
 */
#include "commands/SpecialEditorAccess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <algorithm>

namespace scv {

SpecialEditorAccess::SpecialEditorAccess(QByteArray codeDigestHex) : m_digest(codeDigestHex.trimmed().toLower())
{
}

QString SpecialEditorAccess::settingsFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("specialeditor.ini"));
}

SpecialEditorAccess SpecialEditorAccess::fromProgramFolder(const QString &programFolder)
{
    const QString path = settingsFile(programFolder);
    if (!QFile::exists(path))
        return SpecialEditorAccess(QByteArray());
    const QSettings settings(path, QSettings::IniFormat);
    return SpecialEditorAccess(settings.value(QStringLiteral("access/code_sha256")).toString().toLatin1());
}

QByteArray SpecialEditorAccess::digestOf(const QString &code)
{
    return QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256).toHex();
}

SpecialEditorAccess::Verdict SpecialEditorAccess::check(const QString &answer) const
{
    if (answer.isEmpty())
        return Verdict::Empty;
    const bool shaped = answer.size() == CodeLength && std::all_of(answer.cbegin(), answer.cend(), [](QChar c) {
                            // isLetterOrNumber also accepts letters and digits of other scripts,
                            // so the bound of 128 keeps the answer to ASCII. Case counts, as the
                            // answer is hashed as typed.
                            return c.unicode() < 128 && c.isLetterOrNumber();
                        });
    if (!shaped)
        return Verdict::WrongForm;
    // A digest of the wrong size (no file, a damaged value) matches nothing.
    if (m_digest.size() != 64 || digestOf(answer) != m_digest)
        return Verdict::WrongCode;
    return Verdict::Granted;
}

} // namespace scv
