#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

// The texts that tell the organiser how a save of the tournament's files
// ended when it did not end well, in English or Japanese: one wording for
// every window, so that what is told matches what the files hold.
namespace SaveMessages {

// A failed save: the system's reason, then that nothing changed, or, for a
// save left unfinished, that the files are made whole at the next opening.
QString notSaved(const Failure &failure, bool japanese);
// A save refused after an earlier part of the same step was saved: the
// system's reason, then that the last change was not saved while what was
// saved before it stands.
QString notSavedAfterPart(const Failure &failure, bool japanese);
// A round whose pairing (or the deletion of the paired round before it)
// the disk refused: the system's reason, that the round has not been paired,
// then what the files hold, as notSaved() or, with partStands,
// notSavedAfterPart() says it.
QString roundNotPaired(const Failure &failure, bool japanese, bool partStands = false);
// A new tournament whose files the disk refused: the system's reason, that
// the tournament has not been created and that none of its files was
// written (or, for a save left unfinished, that its files are made whole
// when it is opened).
QString tournamentNotCreated(const Failure &failure, bool japanese);
// Pre-registrations made for another tournament (Pyramid, Composite
// Standings) that the disk refused: the system's reason, that the file was
// not made and that the tournament's pre-registrations are as they were.
QString preRegistrationsNotMade(const Failure &failure, bool japanese);
// Said after the reason of a save left unfinished.
QString unfinished(bool japanese);
// Said after that: which way the next opening ends the files, as the save
// meant them (asSaved) or as they were before it.
QString unfinishedEnding(bool asSaved, bool japanese);
// A save refused because an earlier one was left unfinished.
QString refusedWhileUnfinished(bool japanese);
// The work a window holds when it is closed after a save was left
// unfinished: nothing more can be saved until the tournament is opened
// again, so the window goes without it, and the files are made whole at
// that opening.
QString workGoesUnsaved(bool japanese);
// A backup refused because a save of the tournament is not finished.
QString backupRefusedWhileUnfinished(bool japanese);
// A backup whose copy the disk refused: the system's reason, that no backup
// was made and that neither the tournament's files nor the backup folder
// changed (or, for a copy left unfinished, that the tournament's files did
// not change).
QString backupNotMade(const Failure &failure, bool japanese);
// Said after a backup's success when the backup folder keeps the record of
// the copy's unit, whose removal the disk refused ("<file>: <reason>").
QString backupRecordLeft(const QString &detail, bool japanese);
// A file the organiser named (a listing copied to a file, a report made as
// text) that the disk refused: which file and the system's reason.
QString namedFileNotSaved(const QString &path, const Failure &failure, bool japanese);
// Closing could not save the tournament: close it anyway? (Yes/No, No
// default). With keptInRound above 0, the results entered in that round wait
// in its journal and are kept; otherwise, or when the windows' work is lost
// (workLost), what was not saved is said to be lost.
QString closeAnyway(const Failure &failure, int keptInRound, bool workLost, bool japanese);
// The data folder a tournament was opened from could not be kept as the
// program's choice for its next start (its file qpndir was refused): the
// system's reason, what was not kept, and that the tournament opens all the
// same.
QString dataFolderNotRemembered(const Failure &failure, const QString &folder, bool japanese);
// Opening found a save cut short that cannot be finished: "<file>: <reason>".
QString cannotFinish(const QString &detail, bool japanese);
// Opening found the record of a save cut short damaged: open anyway? (Yes/No,
// No default); the record would be kept under asideName.
QString damagedRecord(const QString &detail, const QString &asideName, bool japanese);
// Another tournament to be written into holds a damaged record of a save
// cut short ("<record>: <reason>"): nothing was written, and why.
QString damagedRecordOfTarget(const QString &detail, bool japanese);
// Lines of the tournament's log that the disk refused once the files they
// speak of were written: the system's reason, then that the log could not be
// written and the lines it lacks.
QString logNotWritten(const Failure &failure, const QStringList &lines, bool japanese);
// A result that the files could not take and that was therefore not entered:
// which table (match in a team event) and why, that the old state stands
// (or, with partStands, that what was saved before it stands), and the way
// to enter it again: the scores wait in the boxes for Enter, or, where the
// result was entered by a click on the winner's name or on Draw, the table
// waits in its box for that click.
enum class ResultEnteredBy { Enter, WinnersName, Draw };
QString resultNotEntered(int table, bool team, const Failure &failure, bool japanese, bool partStands = false,
                         ResultEnteredBy by = ResultEnteredBy::Enter);
// A result saved at once (a correction, or a changed result of a completed
// round) whose save was left unfinished: which table (match) and how the
// next opening ends the save, with the result when it ends the save as
// meant, without it when it puts the files back (or that it is not known),
// then the failure's text.
QString resultSavedInPart(int table, bool team, const Failure &failure, bool japanese);
// The save of the round after its last outstanding result was refused: the
// result of the table (match) is entered and its journal holds it; the
// round's files were not written, why, and that they are written when the
// window is left again (or, for a save left unfinished, the failure's text).
QString roundNotSavedResultKept(int table, bool team, const Failure &failure, bool japanese);

// What an opening could not write while the tournament opened all the same:
// its lock file, the files it writes back (by name), lines of its log. Each
// follows the system's reason, said once while the next part shares it.
// Empty when nothing was refused.
QString openedDespite(const std::optional<Failure> &lock, const std::optional<Failure> &writeBack,
                      const QStringList &notWrittenBack, const std::optional<Failure> &log,
                      const QStringList &linesNotLogged, bool japanese);

// Opening found a value of the tournament's files out of its range (the
// detail names the file and the value): the tournament is not opened.
QString valueOutOfRange(const QString &detail, bool japanese);

} // namespace SaveMessages

} // namespace scv
