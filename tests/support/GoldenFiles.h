#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <string>

namespace scv::golden {

// SCV_REGENERATE_GOLDEN is set: golden files are written afresh instead of
// compared (review the difference before committing it).
bool regenerate();

// The first line where the texts differ, with both lines; empty when equal.
std::string firstDifference(const QString &expected, const QString &actual);

// Expects folder to hold exactly the files given (name -> bytes), byte for
// byte, reporting the first differing line of each file. When regenerating,
// the folder is written afresh and the test is marked skipped.
void expectFolder(const QString &folder, const QMap<QString, QByteArray> &files);

} // namespace scv::golden
