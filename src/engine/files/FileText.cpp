/*
 * Loads a whole tournament file into decoded text and writes one back through AtomicFileWriter.
 * Reading reports its outcome in the returned state, writing in a Status, and a failed write is
 * also logged here.
 */
#include "files/FileText.h"

#include "files/AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTournamentFiles, "scv.files")

namespace scv {

FileText FileText::read(const QString &path, const TextCodec &codec)
{
    FileText result;
    QFileInfo info(path);
    if (!info.exists()) {
        result.state = FileState::Missing;
        return result;
    }
    QFile file(path);
    // A folder is turned away before open is tried, so its message is composed here instead of
    // taken from the file.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result.state = FileState::Failed;
        result.error = info.isDir() ? QStringLiteral("%1 is a folder").arg(path) : file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when the disk fails midway, so only the error state
    // tells a short read from a whole file.
    if (file.error() != QFileDevice::NoError) {
        result.state = FileState::Failed;
        result.error = file.errorString();
        return result;
    }
    result.state = FileState::Read;
    result.text = codec.decode(bytes);
    return result;
}

Status writeFileText(const QString &path, const SequentialTextWriter &writer, const TextCodec &codec)
{
    // Encoding comes first, so text the codec refuses returns before the target is touched.
    Result<QByteArray> bytes = writer.encode(codec);
    if (!bytes)
        return bytes.failure();
    Status status = AtomicFileWriter::writeBytes(path, bytes.value());
    if (!status)
        qCWarning(lcTournamentFiles) << "writing" << path << "failed:" << status.failure().detail;
    return status;
}

Failure damaged(int messageNumber, const QString &path, const QString &what)
{
    return Failure{messageNumber, QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), what)};
}

} // namespace scv
