/*
 * Appends the English caption's Alt key to a translated caption that has none.
 */
#include "windows/common/AccessKeyCaption.h"

#include <QKeySequence>

namespace scv {

QString withAccessKey(const QString &translated, const QString &english)
{
    if (translated == english || !QKeySequence::mnemonic(translated).isEmpty())
        return translated;
    const QKeySequence key = QKeySequence::mnemonic(english);
    if (key.isEmpty())
        return translated;
    // key() drops the Alt held in key[0], so "&Open" gives "(&O)".
    return translated + QStringLiteral("(&%1)").arg(QChar(char16_t(key[0].key())));
}

} // namespace scv
