#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace scv {

// The one way a whole file is rewritten: the bytes go to a temporary file
// beside the target, which replaces the target only when everything was
// written. A failure (no space, a file-size limit) leaves the previous file
// untouched and no temporary file behind.
class AtomicFileWriter
{
public:
    // Writes bytes to path. On failure the detail is the system's description.
    static Status writeBytes(const QString &path, const QByteArray &bytes);
    // Rewrites several files as one: every new file is written beside its
    // target first, and the targets are replaced only when all of them were
    // written. When a replacement fails, the files already replaced get their
    // previous contents back (a file that did not exist goes again).
    static Status writeAllBytes(const QList<QPair<QString, QByteArray>> &files);
    // Encodes lines with codec, each followed by CR LF, and writes them.
    static Status writeLines(const QString &path, const QStringList &lines, const TextCodec &codec);
};

// Appends to the files that grow line by line (log, journals, players file):
// each line is encoded, written with CR LF and flushed before returning. A
// failed append leaves the file as it was; a line an interruption cut short
// stays on a line of its own.
class LineAppender
{
public:
    static Status appendLine(const QString &path, const QString &line, const TextCodec &codec);
    static Status appendLines(const QString &path, const QStringList &lines, const TextCodec &codec);
};

} // namespace scv
