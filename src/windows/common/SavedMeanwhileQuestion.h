#pragma once

#include "common/SavedMeanwhile.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace scv {

class ShownTexts;

// A box whose value a window saves: what the records hold for it now, and
// the caption that names it in a question.
struct RecordedBox
{
    QWidget *box = nullptr;
    QString recordsText;
    QString caption;
};

// The caption of the label left of box in a grid of its window (without
// its access key and a closing colon); its object name when there is none.
QString captionBeside(const QWidget *box);

// Before a window's save: the boxes the organiser changed whose value
// another window saved after he began (ShownTexts::isSavedMeanwhile) are
// asked about, all in one question. Yes keeps what was typed, to be saved
// over the other save (nothing returned); No returns those boxes, for the
// window to show the records in them as it follows the records (ShownTexts::
// show), and its save then leaves them as they are; Cancel returns nullopt
// with nothing changed, and the window saves nothing. Nothing is asked, and
// nothing returned, when there are none.
std::optional<QList<RecordedBox>> settleSavedMeanwhile(Questions &questions, ShownTexts &shown,
                                                       const QList<RecordedBox> &boxes, bool japanese);

} // namespace scv
