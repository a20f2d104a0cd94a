/*
 * Measures the widgets of a shown form with Qt's own style rectangles and font metrics and turns
 * whatever does not fit into readable lines of text. frameOutside and controlsOutside compare
 * rectangles, valuesOutOfColumn compares where tabbed values start, and cutTexts compares the size
 * a text needs with the room it has. For that, cutTexts walks the visible widgets and hands each
 * kind it knows to a method of Cuts, which gathers the faults in one list. Hidden widgets are
 * passed over, so a form must be shown and laid out before cutTexts or controlsOutside can find
 * anything.
 */
#include "support/ScreenFit.h"

#include "windows/common/TabStopDelegate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace scv {

namespace {

QString nameOf(const QWidget &widget)
{
    // The class name stands in for a missing object name, so a fault in an unnamed widget still
    // tells what kind of widget it is in.
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

QString where(const QWidget &widget, const QRect &rect)
{
    // Gives, for example, "okButton at 10,20 75x25", in whatever coordinates the caller measured
    // rect.
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(nameOf(widget))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The text as drawn: "&&" shows one ampersand, a single one marks the mnemonic.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the ampersand and takes the character after it unseen, so "&Save && Quit"
        // gives "Save & Quit". An ampersand at the very end has nothing after it and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// The width of the widest of text's lines; blanks at the end of a line take no room.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    // An empty text splits into one empty line and so measures 0. Blanks at the start of a line
    // still count, since they push its letters to the right.
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        // Laid out in fractions of a pixel: a text a fraction wider than its room is cut.
        widest = std::max(widest, qCeil(QFontMetricsF(metrics).horizontalAdvance(line)));
    }
    return widest;
}

// How much of widget's width its ancestors up to form let be seen.
int hiddenByParents(const QWidget &widget, const QWidget &form)
{
    // Everything is mapped to form's coordinates, so that rectangles of widgets at different
    // depths can be intersected. A label 100 px wide at x 50 in a group that ends at x 120 keeps
    // 70 px, and 30 is returned.
    QRect shown(widget.mapTo(&form, QPoint(0, 0)), widget.size());
    const int whole = shown.width();
    for (const QWidget *up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
        // Each ancestor can only narrow what is left. Where nothing is left, even because the
        // widget lies wholly above or below an ancestor, the rectangle is empty and the whole
        // width counts as hidden.
        shown &= QRect(up->mapTo(&form, QPoint(0, 0)), up->size());
        if (up == &form)
            break;
    }
    return whole - std::max(shown.width(), 0);
}

// Collects the faults of one form in the order the widgets are visited. It keeps only a reference
// to form, which must outlive it.
struct Cuts
{
    const QWidget &form;
    QStringList found;

    // Reports a text only when it needs more than its room: 80 px in 80 fits, 81 does not. what
    // tells apart several texts of one widget, such as a row and column or "height", and is empty
    // when the widget has a single text.
    void check(const QWidget &widget, const QString &what, const QString &text, int needed, int room)
    {
        if (needed > room)
            found << QStringLiteral("%1%2 '%3' needs %4 px, has %5")
                         .arg(nameOf(widget), what.isEmpty() ? QString() : QLatin1Char(' ') + what, text)
                         .arg(needed)
                         .arg(room);
    }

    void label(const QLabel &label)
    {
        // A label showing a pixmap has no text to measure.
        if (label.text().isEmpty() || !label.pixmap().isNull())
            return;
        // contentsRect already leaves out the frame; the label's margin is a separate setting and
        // comes off all four sides.
        const QRect contents = label.contentsRect().marginsRemoved(
            QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
        int indent = label.indent();
        // A negative indent means that QLabel works it out itself: half the width of an "x" when
        // there is a frame, otherwise nothing. The same sum is done here, so an "x" of 7 px takes
        // 3 px from the room of a framed label.
        if (indent < 0)
            indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const int room = contents.width() - indent - hiddenByParents(label, form);
        // With AutoText the label decides by the look of the text, using the same Qt test as here.
        // Measuring the raw text would count the tags as letters.
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label.font());
            // A QTextDocument has a margin of its own by default, which would be added to the
            // needed size.
            document.setDocumentMargin(0);
            document.setHtml(label.text());
            if (label.wordWrap()) {
                // Wrapped text gives way downwards, so the width is fixed and the height compared.
                // The width is kept at 1 or more because QTextDocument takes -1 to mean no
                // wrapping, and a label with no room would then seem to need a single line.
                document.setTextWidth(std::max(room, 1));
                check(label, QStringLiteral("height"), document.toPlainText(), qCeil(document.size().height()),
                      contents.height());
            } else {
                check(label, {}, document.toPlainText(), qCeil(document.idealWidth()), room);
            }
            return;
        }
        // QLabel treats an ampersand as a mnemonic mark only when it has a buddy; without one it
        // is drawn and must be measured.
        const QString text = label.buddy() != nullptr ? withoutMnemonic(label.text()) : label.text();
        if (label.wordWrap()) {
            // The rectangle is far higher than any label, so only its width shapes the text and
            // the height that comes back is what the wrapped lines take up.
            const QRect needed =
                label.fontMetrics().boundingRect(QRect(0, 0, std::max(room, 1), 100000), Qt::TextWordWrap, text);
            check(label, QStringLiteral("height"), text, needed.height(), contents.height());
            return;
        }
        // Unwrapped text can fail both ways and then gives two faults. For the height each line
        // break adds a line: with a line height of 16 px, two lines need 32.
        check(label, {}, text, widestLine(label.fontMetrics(), text), room);
        check(label, QStringLiteral("height"), text,
              label.fontMetrics().height() * int(text.count(QLatin1Char('\n')) + 1), contents.height());
    }

    // Asks the style for the rectangle it leaves for the contents, then compares the widest line
    // of the caption with it. Push buttons, check boxes and radio buttons are measured; other
    // kinds of button are passed over.
    void button(const QAbstractButton &button)
    {
        if (button.text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        // The style leaves different room beside a check or radio indicator than inside a push
        // button's frame, so the element must match the kind of button.
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(&button) != nullptr)
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(&button) != nullptr)
            element = QStyle::SE_RadioButtonContents;
        else if (const auto *push = qobject_cast<const QPushButton *>(&button)) {
            // A style may set aside space for the frame of a default button, which makes the
            // contents narrower; without this flag the room would come out too large.
            if (push->autoDefault() || push->isDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
        } else {
            return;
        }
        const QRect contents = button.style()->subElementRect(element, &option, &button);
        int room = contents.width() - hiddenByParents(button, form);
        // The icon shares the contents with the caption: one 16 px wide takes 20 px with the gap
        // beside it.
        if (!button.icon().isNull())
            room -= button.iconSize().width() + 4;
        const QString text = withoutMnemonic(button.text());
        check(button, {}, text, widestLine(button.fontMetrics(), text), room);
        // Blanks that once broke a caption over two lines leave a gap on one.
        if (text.trimmed().contains(QRegularExpression(QStringLiteral("\\S {3,}\\S"))))
            found << QStringLiteral("%1 '%2' has its words spaced apart").arg(nameOf(button), text);
    }

    // Measures the text as displayed, so a masked entry is measured by its mask characters. With
    // contents 100 px wide the room is 96, and the extra pixel for the cursor lets a text of up to
    // 95 px pass.
    void lineEdit(const QLineEdit &edit)
    {
        const QString text = edit.displayText();
        if (text.isEmpty())
            return;
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.contentsRect();
        // The option is filled by hand because the style works out the contents from the frame
        // width. An edit without a frame must pass 0, or it would lose room to a frame that is not
        // drawn.
        option.lineWidth =
            edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = edit.style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                                   .marginsRemoved(edit.textMargins());
        // The line edit keeps 2 pixels each side of its text, and scrolls a
        // text (hiding its start) that does not fit with a pixel for the cursor.
        check(edit, {}, text, edit.fontMetrics().horizontalAdvance(text) + 1,
              contents.width() - 4 - hiddenByParents(edit, form));
    }

    // Only the current text is measured, not the other entries of the list. The edit field the
    // style returns excludes the drop-down arrow.
    void comboBox(const QComboBox &box)
    {
        if (box.currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.editable = box.isEditable();
        option.frame = box.hasFrame();
        option.currentText = box.currentText();
        const QRect field =
            box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
        check(box, {}, box.currentText(), box.fontMetrics().horizontalAdvance(box.currentText()),
              field.width() - hiddenByParents(box, form));
    }

    // Measures the horizontal headings. view only lends its name to the faults, since the header
    // belongs to it.
    void header(const QAbstractItemView &view, const QHeaderView &header)
    {
        if (header.isHidden() || header.model() == nullptr)
            return;
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int section = 0; section < header.count(); ++section) {
            if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
                continue;
            // Sections are counted by logical index, so the number in a fault is the model's
            // column plus one, even where columns have been moved.
            const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QVariant fontData = header.model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : header.font();
            // The heading of the column with the current cell is drawn bold.
            if (header.highlightSections())
                font.setBold(true);
            // Built after the font is final, since bold letters are wider. A heading of 60 px with
            // a header margin of 4 needs a section of 68.
            const QFontMetrics metrics(font);
            check(view, QStringLiteral("heading %1").arg(section + 1), text, widestLine(metrics, text) + 2 * margin,
                  header.sectionSize(section));
        }
    }

    // Every row (scrolling down reaches them) of every column shown.
    void table(const QTableView &table)
    {
        // The headings come first because they are checked against the header's own model, before
        // the table's is looked at.
        header(table, *table.horizontalHeader());
        const QAbstractItemModel *model = table.model();
        if (model == nullptr)
            return;
        // A cell's text keeps a margin each side, and the grid line takes a
        // pixel of the column.
        const int margin = 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) +
                           (table.showGrid() ? 1 : 0);
        int right = 0;
        for (int column = 0; column < model->columnCount(table.rootIndex()); ++column) {
            if (table.isColumnHidden(column) || table.columnWidth(column) == 0)
                continue;
            // sectionPosition counts from the start of the first column and does not change with
            // scrolling, so right ends up as the edge of the last column shown, in whatever order
            // the columns stand.
            right = std::max(right, table.horizontalHeader()->sectionPosition(column) + table.columnWidth(column));
            for (int row = 0; row < model->rowCount(table.rootIndex()); ++row) {
                if (table.isRowHidden(row))
                    continue;
                const QModelIndex index = model->index(row, column, table.rootIndex());
                const QString text = index.data().toString();
                if (text.trimmed().isEmpty())
                    continue;
                // A font given by the model for this cell goes before the table's, because a bold
                // cell needs more width.
                const QVariant fontData = index.data(Qt::FontRole);
                const QFontMetrics metrics(fontData.canConvert<QFont>() ? fontData.value<QFont>() : table.font());
                check(table, QStringLiteral("row %1 column %2").arg(row + 1).arg(column + 1), text,
                      widestLine(metrics, text) + margin, table.columnWidth(column));
            }
        }
        // The viewport leaves out the vertical scroll bar and header. Columns of 100 and 120 px
        // end at 220 and are reported in a viewport of 210.
        const int room = table.viewport()->width() - hiddenByParents(*table.viewport(), form);
        if (right > room)
            found
                << QStringLiteral("%1 columns end at %2 px in a grid %3 wide").arg(nameOf(table)).arg(right).arg(room);
    }

    // A list's lines run from its left edge; one longer than the list is
    // cut at its right edge.
    void list(const QListView &list)
    {
        const QAbstractItemModel *model = list.model();
        // In icon mode or a wrapping list an item does not have the whole width of the list to
        // itself, so the room worked out below would not apply.
        if (model == nullptr || list.viewMode() != QListView::ListMode || list.isWrapping())
            return;
        // Null when the list draws with another delegate; its lines are then measured as one text.
        const auto *tabStops = dynamic_cast<const TabStopDelegate *>(list.itemDelegate());
        const int margin = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        const int room = list.viewport()->width() - hiddenByParents(*list.viewport(), form);
        for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
            if (list.isRowHidden(row))
                continue;
            const QModelIndex index = model->index(row, list.modelColumn(), list.rootIndex());
            const QString text = index.data().toString();
            if (text.trimmed().isEmpty())
                continue;
            const QVariant fontData = index.data(Qt::FontRole);
            const QFontMetrics metrics(fontData.canConvert<QFont>() ? fontData.value<QFont>() : list.font());
            int needed = 0;
            if (tabStops != nullptr && text.contains(QLatin1Char('\t'))) {
                // Only the last part can reach the right edge, so its start plus its width
                // decides: a value starting at 90 px and 40 px wide needs 130, plus the margins.
                const QStringList parts = text.split(QLatin1Char('\t'));
                // The tab-stop lines keep 2 more pixels each side.
                needed = tabStops->partStarts(text, metrics).constLast() + widestLine(metrics, parts.constLast()) +
                         margin + 4;
            } else {
                needed = widestLine(metrics, text) + margin;
            }
            check(list, QStringLiteral("line %1").arg(row + 1), text, needed, room);
        }
    }
};

} // namespace

QStringList frameOutside(const QWidget &form, const QRect &area)
{
    // An MDI subwindow draws its title bar and borders within its own geometry, so that rectangle
    // is tested rather than the form's inside it.
    const QWidget *frame = qobject_cast<const QMdiSubWindow *>(form.parentWidget());
    if (frame == nullptr)
        frame = &form;
    // Edges may touch: a frame exactly as large as area is inside it.
    if (area.contains(frame->geometry()))
        return {};
    return {QStringLiteral("%1 frame %2x%3 at %4,%5 in %6x%7 at %8,%9")
                .arg(nameOf(form))
                .arg(frame->width())
                .arg(frame->height())
                .arg(frame->x())
                .arg(frame->y())
                .arg(area.width())
                .arg(area.height())
                .arg(area.x())
                .arg(area.y())};
}

QStringList controlsOutside(const QWidget &form)
{
    QStringList found;
    const auto controls = form.findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        const bool operable = qobject_cast<const QAbstractButton *>(control) != nullptr ||
                              qobject_cast<const QLineEdit *>(control) != nullptr ||
                              qobject_cast<const QComboBox *>(control) != nullptr ||
                              qobject_cast<const QAbstractItemView *>(control) != nullptr;
        // Besides hidden controls this skips unnamed ones, which a fault could not point to by
        // name.
        if (!operable || !control->isVisible() || control->objectName().isEmpty())
            continue;
        // Controls inside a scrolled area are reached by scrolling.
        bool scrolled = false;
        // The walk starts at the parent, so a list or grid, itself a scroll area, is not excused
        // by being one. It stops before form, so a form that is a scroll area does not excuse its
        // controls either.
        for (const QWidget *up = control->parentWidget(); up != nullptr && up != &form; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea *>(up) != nullptr;
        if (scrolled)
            continue;
        // The position is mapped because a control nested in a group box has coordinates relative
        // to that box.
        const QRect at(control->mapTo(&form, QPoint(0, 0)), control->size());
        if (!form.rect().contains(at))
            found << where(*control, at) + QStringLiteral(" in %1x%2").arg(form.width()).arg(form.height());
    }
    return found;
}

QStringList valuesOutOfColumn(const QListView &list)
{
    QStringList found;
    const QAbstractItemModel *model = list.model();
    if (model == nullptr)
        return found;
    const auto *tabStops = dynamic_cast<const TabStopDelegate *>(list.itemDelegate());
    // The list's own font is used for every line, so labels and tab stops are measured alike.
    const QFontMetrics metrics(list.font());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    // Stays unset until the first line with a tab; that line's value start is what later lines are
    // held against.
    std::optional<int> column;
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QString text = model->index(row, list.modelColumn(), list.rootIndex()).data().toString();
        if (!text.contains(QLatin1Char('\t')))
            continue;
        // Without the delegate there are no value positions to compare, so the first tabbed line
        // ends the check with this one fault.
        if (tabStops == nullptr)
            return {QStringLiteral("%1 draws '%2' without tab stops").arg(nameOf(list), text)};
        // The label is the text before the first tab. partStarts has to give a start for the
        // second part, which a line with a tab always has.
        const int labelEnd = metrics.horizontalAdvance(text.section(QLatin1Char('\t'), 0, 0));
        const int valueStart = tabStops->partStarts(text, metrics).at(1);
        if (!column)
            column = valueStart;
        // If the first value stands at 80 px, a later one at 92 is reported.
        if (valueStart != *column)
            found << QStringLiteral("%1 line %2 '%3' has its value at %4 px, the first at %5")
                         .arg(nameOf(list))
                         .arg(row + 1)
                         .arg(text)
                         .arg(valueStart)
                         .arg(*column);
        // A label ending at 78 px with its value at 80 leaves 2 px; where a blank is 4 px wide
        // that is a fault, and one line can have both faults.
        if (valueStart - labelEnd < blank)
            found << QStringLiteral("%1 line %2 '%3' runs its value into its label")
                         .arg(nameOf(list))
                         .arg(row + 1)
                         .arg(text);
    }
    return found;
}

QStringList cutTexts(const QWidget &form)
{
    Cuts cuts{form, {}};
    auto controls = form.findChildren<QWidget *>();
    // findChildren leaves out the form itself, which may be a label or grid of its own. The cast
    // only fits it into the list; it is read as const below.
    controls.prepend(const_cast<QWidget *>(&form));
    for (const QWidget *control : std::as_const(controls)) {
        // Also false for a visible child of a hidden parent, such as a control on a tab page not
        // in front.
        if (!control->isVisible())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            cuts.label(*label);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            cuts.button(*button);
        else if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
            // A combo box's own line edit is measured with the combo box.
            if (qobject_cast<const QComboBox *>(edit->parentWidget()) == nullptr)
                cuts.lineEdit(*edit);
        } else if (const auto *box = qobject_cast<const QComboBox *>(control))
            cuts.comboBox(*box);
        else if (const auto *table = qobject_cast<const QTableView *>(control))
            cuts.table(*table);
        else if (const auto *list = qobject_cast<const QListView *>(control))
            cuts.list(*list);
    }
    return cuts.found;
}

} // namespace scv
