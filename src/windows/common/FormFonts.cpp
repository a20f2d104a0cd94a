/*
 * Visits every descendant widget of a window once, sorts it by class and replaces its font family,
 * keeping the font's other attributes except a grid's size. Controls created after the call are
 * not visited.
 */
#include "windows/common/FormFonts.h"

#include "platform/FontSupport.h"
#include "session/ProgramContext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace scv {

namespace {

enum class ControlKind { Other, Plain, Grid };

ControlKind kindOf(QWidget *control)
{
    if (qobject_cast<QTableView *>(control))
        return ControlKind::Grid;
    // qobject_cast matches subclasses too: a QPushButton is Plain, as a QTableWidget is a Grid
    // above.
    if (qobject_cast<QListView *>(control) || qobject_cast<QAbstractButton *>(control) ||
        qobject_cast<QLabel *>(control) || qobject_cast<QLineEdit *>(control) || qobject_cast<QTextEdit *>(control) ||
        qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QGroupBox *>(control))
        return ControlKind::Plain;
    return ControlKind::Other;
}

} // namespace

void setFormFonts(QWidget *window, const ProgramContext &context)
{
    if (!context.japaneseFonts || !window)
        return;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const ControlKind kind = kindOf(control);
        if (kind == ControlKind::Other)
            continue;
        QFont font = control->font();
        // Judged from the family the control has now, before the replacement below overwrites it.
        const bool fixed = FontSupport::isCourierFamily(font.family());
        const QString family = fixed ? context.japaneseFixedFont : context.japaneseProportionalFont;
        // With no family configured the control keeps its own, yet a grid still goes to 9 points.
        if (!family.isEmpty())
            font.setFamily(family);
        if (kind == ControlKind::Grid)
            font.setPointSize(9);
        control->setFont(font);
    }
}

} // namespace scv
