/*
 * Works out what to do when a save would overwrite values that another window saved after the
 * organiser began typing. settleSavedMeanwhile picks out the boxes in that state, puts them in one
 * question and turns the answer into its return value; on one answer it also changes what
 * ShownTexts remembers. captionBeside reads a box's caption from the window's grid layouts, in the
 * form RecordedBox carries for the question.
 */
#include "windows/common/SavedMeanwhileQuestion.h"

#include "windows/common/Prompter.h"
#include "windows/common/ShownTexts.h"

#include <QGridLayout>
#include <QLabel>

namespace scv {

QString captionBeside(const QWidget *box)
{
    const QWidget *window = box != nullptr ? box->parentWidget() : nullptr;
    if (window == nullptr)
        return {};
    QList<const QGridLayout *> grids;
    if (const auto *top = qobject_cast<const QGridLayout *>(window->layout()))
        grids << top;
    for (const QGridLayout *grid : window->findChildren<QGridLayout *>())
        grids << grid;
    // The window's own grid is searched first, then the grids nested below it; the first one that
    // holds the box directly and has a label beside it wins.
    for (const QGridLayout *grid : std::as_const(grids)) {
        const int index = grid->indexOf(box);
        if (index < 0)
            continue;
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // A box at row 2, column 1 takes the label at row 2, column 0. A box in column 0 has
        // nothing to its left, so the search goes on.
        const QLayoutItem *item = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        if (const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr) {
            QString caption = withoutAccessKey(label->text()).trimmed();
            while (caption.endsWith(u':'))
                caption = caption.chopped(1).trimmed();
            return caption;
        }
    }
    return box->objectName();
}

std::optional<QList<RecordedBox>> settleSavedMeanwhile(Questions &questions, ShownTexts &shown,
                                                       const QList<RecordedBox> &boxes, bool japanese)
{
    QList<RecordedBox> savedMeanwhile;
    QList<SavedMeanwhile::Field> fields;
    for (const RecordedBox &box : boxes) {
        if (box.box == nullptr || !shown.isSavedMeanwhile(box.box, box.recordsText))
            continue;
        savedMeanwhile << box;
        fields << SavedMeanwhile::Field{box.caption, box.recordsText, ShownTexts::textOf(box.box)};
    }
    switch (SavedMeanwhile::ask(questions, fields, japanese)) {
    case SavedMeanwhile::Choice::Stop:
        return std::nullopt;
    case SavedMeanwhile::Choice::Keep:
        return savedMeanwhile;
    case SavedMeanwhile::Choice::Replace:
        break;
    }
    // Only the answer that lets the typing win gets here. From now on recordsText counts as what
    // the typing changes, so asking again with the same records finds no conflict.
    for (const RecordedBox &box : std::as_const(savedMeanwhile))
        shown.typedOver(box.box, box.recordsText);
    return QList<RecordedBox>{};
}

} // namespace scv
