/*
 * Measures the captions of labels, check boxes, option buttons and push buttons on a form and
 * widens those whose text is cut off. giveCaptionsRoom() takes the controls one at a time:
 * missingRoom() gives the pixels lacking and widen() moves the edges as far as the neighbours
 * permit. Neighbours are read as they stand at that moment, so a control widened earlier already
 * limits the ones after it.
 */
#include "windows/common/CaptionRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>

namespace scv {

namespace {

// The text as drawn: "&&" shows one ampersand, a single one marks the access key.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after an ampersand is taken unread, so "R&&D" gives "R&D" and "&Open"
        // gives "Open"; an ampersand at the very end has nothing to mark and stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// The width of the widest of text's lines, laid out in fractions of a pixel;
// blanks at the end of a line take no room.
int widestLine(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        widest = std::max(widest, qCeil(metrics.horizontalAdvance(line)));
    }
    return widest;
}

// How many pixels the caption of control lacks; 0 when it fits or is not one
// this helper widens.
int missingRoom(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return 0;
        int indent = label->indent();
        // A negative indent means QLabel picks its own: half the width of an x when it has a
        // frame, otherwise none.
        if (indent < 0)
            indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const int room = label->contentsRect().width() - 2 * label->margin() - indent;
        // A label without a buddy draws its ampersands as they are, so they count towards its
        // width.
        const QString text = label->buddy() != nullptr ? withoutMnemonic(label->text()) : label->text();
        return std::max(widestLine(label->font(), text) - room, 0);
    }
    const auto *button = qobject_cast<const QAbstractButton *>(&control);
    if (button == nullptr || button->text().isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button) != nullptr)
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button) != nullptr)
        element = QStyle::SE_RadioButtonContents;
    else if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        // A style may keep a margin for the default-button mark around such a button, which leaves
        // its text less room.
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    } else {
        return 0;
    }
    int room = button->style()->subElementRect(element, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return std::max(widestLine(button->font(), withoutMnemonic(button->text())) - room, 0);
}

bool arrangedByLayout(const QWidget &control)
{
    // A control without a parent counts as arranged, which keeps it out of widen(), where the
    // parent is used without a check.
    const QWidget *parent = control.parentWidget();
    return parent == nullptr || (parent->layout() != nullptr && parent->layout()->indexOf(&control) >= 0) ||
           control.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
}

// Widens control by missing pixels where its parent and its neighbours leave room.
void widen(QWidget &control, int missing)
{
    const QWidget *parent = control.parentWidget();
    const QRect at = control.geometry();
    // The neighbours on the same lines as the control.
    int leftLimit = 0;
    int rightLimit = parent->width();
    const auto siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *other : siblings) {
        if (other == &control || other->isWindow() || other->isHidden())
            continue;
        const QRect g = other->geometry();
        // Controls wholly above or below set no limit, nor does one that already overlaps, such as
        // a frame the control stands on.
        if (g.bottom() < at.top() || g.top() > at.bottom() || g.intersects(at))
            continue;
        if (g.left() > at.right())
            rightLimit = std::min(rightLimit, g.left());
        else if (g.right() < at.left())
            leftLimit = std::max(leftLimit, g.right() + 1);
    }
    const auto *label = qobject_cast<const QLabel *>(&control);
    const bool towardsLeft = label != nullptr && (label->alignment() & Qt::AlignRight);
    QRect wider = at;
    if (towardsLeft) {
        wider.setLeft(std::max(at.left() - missing, leftLimit));
        if (wider.width() - at.width() < missing)
            wider.setRight(std::min(at.right() + missing - (wider.width() - at.width()), rightLimit - 1));
    } else {
        // QRect's right edge is the last pixel inside, hence the minus one. Left 10, width 50,
        // missing 20, a neighbour at 70: the right edge goes from 59 to 69, a gain of 10, and the
        // left edge then takes the other 10 and reaches 0.
        wider.setRight(std::min(at.right() + missing, rightLimit - 1));
        if (wider.width() - at.width() < missing)
            wider.setLeft(std::max(at.left() - (missing - (wider.width() - at.width())), leftLimit));
    }
    if (wider.width() <= at.width())
        return;
    // setGeometry() keeps to the maximum width, so a designed fixed width has to be raised first.
    if (control.maximumWidth() < wider.width())
        control.setMaximumWidth(wider.width());
    control.setGeometry(wider);
}

} // namespace

void giveCaptionsRoom(QWidget &form)
{
    const auto controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (control->isWindow() || arrangedByLayout(*control))
            continue;
        if (const int missing = missingRoom(*control); missing > 0)
            widen(*control, missing);
    }
}

} // namespace scv
