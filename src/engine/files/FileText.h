#pragma once

#include "common/Result.h"
#include "files/SequentialText.h"
#include "files/TextCodec.h"

#include <QString>

namespace scv {

enum class FileState { Read, Missing, Failed };

// One tournament file read whole and decoded with the program's code page.
// A missing file and one that cannot be read are told apart: the first means
// "nothing of that kind yet", the second carries the system's description.
struct FileText
{
    FileState state = FileState::Missing;
    QString text;  // when Read
    QString error; // when Failed

    static FileText read(const QString &path, const TextCodec &codec);
    bool isRead() const { return state == FileState::Read; }
};

// Encodes the writer's text and rewrites the whole file atomically; a failure
// (an unencodable text, a failed write) keeps the previous file.
Status writeFileText(const QString &path, const SequentialTextWriter &writer, const TextCodec &codec);

// A failure naming the damaged file: "<file name>: <what>".
Failure damaged(int messageNumber, const QString &path, const QString &what);

} // namespace scv
