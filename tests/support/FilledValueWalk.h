#pragma once

// The values a window fills from the records rather than from the organiser
// (a drop box, a table number, a seat's record number, a judge), declared
// once beside the windows the program registers (WalkRegistry): the walk over
// filled values (FilledValueWalkTest) shows each, changes the record it was
// filled from in another window, then applies the window untouched and
// touched. The record must be as the other window left it unless the
// organiser changed that very value, and nothing may land on another record.
// A window the assembly registers later fails the walk's registry check until
// it is declared here: with its filled values, or as laying none.

#include <QList>
#include <QString>
#include <QStringList>

namespace scv::test {

// What another window changes beside the value, after the window filled it.
enum class BesideChange {
    DisqualifiedWithPrize,    // the penalty window: a disqualification with prize (dropped with the round)
    DisqualifiedWithoutPrize, // the penalty window: a disqualification without prize
    Dropped,                  // the players window: a drop in the round being played, its opponent winning
    ReEntered,                // the players window: a player dropped in the round re-entered
    RoundPairedAgain,         // F7: the round deleted, the start table changed, the round paired again
    TeamEnrolled,             // the team window: a new team takes the next player record
    JudgeRenumbered,          // the judges window: the judge's number corrected
};

// How the window applies what it holds.
enum class Applied {
    Enter,     // the window's Enter (its default button)
    Save,      // its Save (and Exit)
    ClosingOk, // its closing, the save question answered OK
};

// A value the window fills from the records.
struct FilledValue
{
    const char *form;       // the window's object name
    const char *box;        // the box, tick or list (its object name)
    const char *filledFrom; // what the window fills it with, and when
    QList<BesideChange> changes;
    QList<Applied> ways;
};
const QList<FilledValue> &filledValues();

// A window the assembly registers whose saves lay no value it filled from
// the records, with why.
struct FillsNothingLaid
{
    const char *form;
    const char *why;
};
const QList<FillsNothingLaid> &windowsLayingNothingFilled();

// The forms neither declared with filled values nor among those laying none.
QStringList undeclaredFillingWindows(const QStringList &forms);

const char *nameOf(BesideChange change);
const char *nameOf(Applied way);

} // namespace scv::test
