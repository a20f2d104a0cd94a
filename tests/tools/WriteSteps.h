#pragma once

#include "files/AtomicFileWriter.h"

namespace scv::tools {

// The name a tool prints for a file-system step of a save
// ("step <n> <name> <file name>").
inline const char *stepName(AtomicFileWriter::Step step)
{
    using Step = AtomicFileWriter::Step;
    switch (step) {
    case Step::Create:
        return "create";
    case Step::Write:
        return "write";
    case Step::Sync:
        return "sync";
    case Step::Rename:
        return "rename";
    case Step::Remove:
        return "remove";
    case Step::SyncFolder:
        return "sync-folder";
    }
    return "?";
}

} // namespace scv::tools
