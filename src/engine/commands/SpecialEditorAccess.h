#pragma once

#include <QByteArray>
#include <QString>

namespace scv {

// The access code that makes the Special Editor item optional. The code is a
// deployment value, never part of the program: the program folder's
// specialeditor.ini holds only its SHA-256 digest ([access] code_sha256 as
// hex), so no code is stored or shown in the clear. Without that file no
// answer opens the item.
class SpecialEditorAccess
{
public:
    enum class Verdict {
        Empty,     // nothing typed (or Cancel): nothing changes
        Granted,   // the access code
        WrongForm, // not shaped like an access code
        WrongCode, // shaped like one but another value
    };

    // An access code is eight letters or digits.
    static constexpr int CodeLength = 8;

    explicit SpecialEditorAccess(QByteArray codeDigestHex);
    // Reads the digest from specialeditor.ini in programFolder; a missing or
    // unreadable file gives an access that grants nothing.
    static SpecialEditorAccess fromProgramFolder(const QString &programFolder);
    static QString settingsFile(const QString &programFolder);
    static QByteArray digestOf(const QString &code);

    [[nodiscard]] Verdict check(const QString &answer) const;

private:
    QByteArray m_digest;
};

} // namespace scv
