#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QList>
#include <QString>

namespace scv {

// The judges of a sanctioned event besides the head judge (<code>judg.dat):
// exactly 29 rows, each a membership number (0 for none) and a quoted text of
// name and judge level (a single blank when empty).
class JudgeList
{
public:
    static constexpr int RowCount = 29;
    struct Row
    {
        QString number; // as stored: "0" or the digits
        QString text;
    };

    // Rows read from the file in order, at most 29; empty when the file is missing.
    static QList<Row> read(const QString &path, const TextCodec &codec);
    // Writes exactly 29 lines; missing rows are written as 0 and a blank.
    static Status write(const QString &path, const QList<Row> &rows, const TextCodec &codec);

    // The number a grid row is saved with: 8 characters unchanged, 4 to 7
    // completed with the check digit, anything else 0.
    static QString savedNumber(const QString &typed);
    // The text a grid row is saved with: leading blanks removed, a single
    // blank when shorter than 3 characters; double quotes, tabs and line
    // breaks never reach the file (a comma is kept inside the quotes).
    static QString savedText(const QString &typed);
};

} // namespace scv
