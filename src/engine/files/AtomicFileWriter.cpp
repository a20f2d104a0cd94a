#include "files/AtomicFileWriter.h"

#include <QFile>
#include <QSaveFile>

namespace scv {

namespace {

Result<QByteArray> encodeLines(const QStringList &lines, const TextCodec &codec)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        Result<QByteArray> encoded = codec.encode(line);
        if (!encoded)
            return encoded.failure();
        bytes += encoded.value();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

Status AtomicFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::fail(0, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return Status::fail(0, error);
    }
    if (!file.commit())
        return Status::fail(0, file.errorString());
    return Status::success();
}

Status AtomicFileWriter::writeLines(const QString &path, const QStringList &lines, const TextCodec &codec)
{
    Result<QByteArray> bytes = encodeLines(lines, codec);
    if (!bytes)
        return bytes.failure();
    return writeBytes(path, bytes.value());
}

Status LineAppender::appendLine(const QString &path, const QString &line, const TextCodec &codec)
{
    return appendLines(path, QStringList{line}, codec);
}

Status LineAppender::appendLines(const QString &path, const QStringList &lines, const TextCodec &codec)
{
    Result<QByteArray> bytes = encodeLines(lines, codec);
    if (!bytes)
        return bytes.failure();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return Status::fail(0, file.errorString());
    if (file.write(bytes.value()) != bytes.value().size() || !file.flush())
        return Status::fail(0, file.errorString());
    return Status::success();
}

} // namespace scv
