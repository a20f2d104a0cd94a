#pragma once

// The read-only walk: a tournament opened from a folder that takes no writes
// (a backup copy on a read-only medium), where every window the program
// offers opens and leaves without a write and without a refusal.

#include "support/WindowPairWalk.h"

namespace scv::test {

// Refuses every file created, renamed or removed in folder while it lives,
// as a medium mounted read-only does, and keeps what was tried.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    // The files of the folder the program tried to create, rename or
    // remove since the last call, by name.
    QStringList tried();

private:
    QStringList m_tried;
};

// The stage's program with its tournament closed and opened again from its
// folder made read-only (readOnly, which lives on); the opening's one
// account of what it could not write is verified.
std::unique_ptr<ListingProgram> programReadOnlyAt(const WalkStage &stage, std::unique_ptr<ReadOnlyFolder> &readOnly);

// Opens window on the stage's tournament made read-only and leaves it in
// each of its own ways (Esc, its close box, its Cancel); returns the faults:
// a write tried, a refusal told, a window that does not open or leave.
QStringList walkReadOnly(const WalkStage &stage, const WalkWindow &window);

} // namespace scv::test
