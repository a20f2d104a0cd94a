#pragma once

#include "ports/Questions.h"

#include <QList>
#include <QString>

namespace scv {

// What a window asks before its save when a value it is about to write was
// saved by another window after the organiser began to change it here (the
// head judge typed in the judges window, then another saved by the event
// information): the save would replace that value without a word. The
// organiser chooses, in English or Japanese, for all such values at once.
namespace SavedMeanwhile {

// A value saved elsewhere meanwhile: the caption of its box, what the
// records hold now, and what was typed here.
struct Field
{
    QString caption;
    QString savedThere;
    QString typedHere;
};

enum class Choice {
    Replace, // Yes: what was typed here is saved over the other window's save
    Keep,    // No: the other window's save stays; the boxes show it again
    Stop,    // Cancel (the default): nothing is saved, the window keeps its work
};

// The question's text, naming each field.
QString text(const QList<Field> &fields, bool japanese);
// Asks about fields (none: Replace without a question).
Choice ask(Questions &questions, const QList<Field> &fields, bool japanese);

} // namespace SavedMeanwhile

} // namespace scv
