#include "files/AtomicFileWriter.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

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

// The system's reason for a failed call ("No space left on device", "File too
// large"): Qt's own description where it has one, otherwise errno's, taken
// right after the call.
QString reasonOf(const QFileDevice &file, int error)
{
    const QString described = file.errorString();
    if (error != 0 && (described.isEmpty() || described == QLatin1String("Unknown error")))
        return qt_error_string(error);
    return described.isEmpty() ? QStringLiteral("Unknown error") : described;
}

} // namespace

Status AtomicFileWriter::writeBytes(const QString &path, const QByteArray &bytes)
{
    // Unbuffered, so that a write the file system refuses (no space, a size
    // limit) fails here and is never left to a flush whose failure the commit
    // would not report.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::fail(0, reasonOf(file, errno));
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = reasonOf(file, errno);
        file.cancelWriting();
        return Status::fail(0, error);
    }
    errno = 0;
    if (!file.commit())
        return Status::fail(0, reasonOf(file, errno));
    return Status::success();
}

Status AtomicFileWriter::writeAllBytes(const QList<QPair<QString, QByteArray>> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> written;
    auto cancelAll = [&written] {
        for (const auto &file : written)
            file->cancelWriting();
    };
    for (const auto &[path, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(path);
        errno = 0;
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QString error = reasonOf(*file, errno);
            cancelAll();
            return Status::fail(0, error);
        }
        errno = 0;
        if (file->write(bytes) != bytes.size() || !file->flush()) {
            const QString error = reasonOf(*file, errno);
            file->cancelWriting();
            cancelAll();
            return Status::fail(0, error);
        }
        written.push_back(std::move(file));
    }
    // Every new file is there: now the targets are replaced, the old
    // contents kept at hand in case one of the replacements fails.
    std::vector<std::optional<QByteArray>> previous;
    for (const auto &entry : files) {
        QFile old(entry.first);
        previous.push_back(old.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(old.readAll()) : std::nullopt);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        errno = 0;
        if (written[i]->commit())
            continue;
        const QString error = reasonOf(*written[i], errno);
        for (std::size_t j = i + 1; j < written.size(); ++j)
            written[j]->cancelWriting();
        for (std::size_t j = 0; j < i; ++j) {
            if (previous[j])
                (void)writeBytes(files[qsizetype(j)].first, *previous[j]);
            else
                QFile::remove(files[qsizetype(j)].first);
        }
        return Status::fail(0, error);
    }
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
    errno = 0;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return Status::fail(0, reasonOf(file, errno));
    const qint64 size = file.size();
    QByteArray out = bytes.value();
    // A file that does not end with a line break holds a line cut short (an
    // earlier append interrupted by the program's end): the new lines start
    // on a line of their own, so that they cannot join it and make both
    // unreadable. Nothing already in the file is removed.
    char last = 0;
    if (size > 0 && file.seek(size - 1) && file.getChar(&last) && last != '\n')
        out.prepend("\r\n");
    errno = 0;
    if (file.write(out) != out.size() || !file.flush()) {
        // A failed append leaves the file as it was: no partial line.
        const QString error = reasonOf(file, errno);
        (void)file.resize(size);
        return Status::fail(0, error);
    }
    return Status::success();
}

} // namespace scv
