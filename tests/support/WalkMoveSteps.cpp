#include "support/WalkMoveSteps.h"

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace scv::test {

using namespace endtoend;

QWidget *formNamed(ListingProgram &program, const char *form)
{
    return formOf(program, QString::fromLatin1(form));
}

// Chooses a menu item as the organiser does; false when the menus do not
// offer it.
bool choose(ListingProgram &program, const char *item)
{
    QAction *action = program.main().action(QString::fromLatin1(item));
    if (action == nullptr || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    settleEvents();
    return true;
}

// Whether the control is there for the organiser to use.
bool offered(QWidget *window, const char *control)
{
    QWidget *widget = window != nullptr ? window->findChild<QWidget *>(QString::fromLatin1(control)) : nullptr;
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Leaves the window by Esc once the move is done in it.
void closeIfOpen(ListingProgram &program, const char *form)
{
    for (int tries = 0; tries < 2; ++tries) {
        QWidget *window = formNamed(program, form);
        if (window == nullptr)
            return;
        if (QMdiSubWindow *frame = enclosingFrame(window))
            program.main().mdiArea()->setActiveSubWindow(frame);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        settleEvents();
    }
}

int rowNumbered(const QListWidget *list, int number)
{
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    }
    return -1;
}

// F7 on the round: a round paired and not complete is deleted and paired
// anew (asked), an unpaired one paired.
bool pairByF7(ListingProgram &program)
{
    if (!choose(program, "the_draw"))
        return false;
    // The Swiss pairing window, or that of single elimination.
    for (const char *form : {"frmRunde", "frmRunde3"}) {
        if (QWidget *window = formNamed(program, form))
            press(window, "Command1");
        settleEvents();
        closeIfOpen(program, form);
    }
    return true;
}

// Ordered Pairing pairs every player the round leaves unpaired with one he
// has not met (the last of an odd count given the bye), and saves; false
// when the round leaves nobody unpaired.
bool pairRoundByHand(ListingProgram &program)
{
    if (!choose(program, "mnu_fp2"))
        return false;
    QWidget *window = formNamed(program, "freepair2");
    if (window == nullptr)
        return true;
    const auto *list = window->findChild<QListWidget *>(QStringLiteral("List1"));
    QList<int> unpaired;
    for (int row = 0; list != nullptr && row < list->count(); ++row) {
        if (const int number = list->item(row)->data(Qt::UserRole).toInt(); number > 0)
            unpaired << number;
    }
    if (unpaired.isEmpty()) {
        closeIfOpen(program, "freepair2");
        return false;
    }
    if (unpaired.size() % 2 == 1 && offered(window, "Text2") && offered(window, "Command5")) {
        typeInto(window, "Text2", QString::number(unpaired.takeLast()));
        press(window, "Command5");
    }
    // Pairs of players who have not met, found by trying each first one
    // with each partner in turn.
    const ScheduleTable &schedule = program.session().data().schedule;
    const auto met = [&schedule](int a, int b) {
        for (int round = 1; a <= schedule.entrantCount() && round <= schedule.roundCount(); ++round) {
            if (schedule.opponent(round, a) == b)
                return true;
        }
        return false;
    };
    QList<std::pair<int, int>> pairs;
    const std::function<bool(QList<int>)> pairAll = [&](QList<int> left) {
        if (left.isEmpty())
            return true;
        const int a = left.takeFirst();
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (met(a, left.at(i)))
                continue;
            QList<int> rest = left;
            const int b = rest.takeAt(i);
            pairs << std::pair{a, b};
            if (pairAll(rest))
                return true;
            pairs.removeLast();
        }
        return false;
    };
    if (!pairAll(unpaired)) {
        // Every way meets again: in the order listed.
        pairs.clear();
        for (qsizetype i = 0; i + 1 < unpaired.size(); i += 2)
            pairs << std::pair{unpaired.at(i), unpaired.at(i + 1)};
    }
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        typeInto(window, "Text3", QString::number(i + 1));
        typeInto(window, "Text4", QString::number(pairs.at(i).first));
        typeInto(window, "Text5", QString::number(pairs.at(i).second));
        press(window, "Command1");
    }
    press(window, "Command3");
    settleEvents();
    closeIfOpen(program, "freepair2");
    return true;
}

// The players window opened by its menu item with the mode of that option
// chosen. Not the window when the item or the mode is not offered (the
// window closed again); a null window when the item opened none.
std::optional<QWidget *> playersIn(ListingProgram &program, const char *mode)
{
    if (!choose(program, "mnu_pln"))
        return std::nullopt;
    QWidget *players = formNamed(program, "frmSpillere");
    if (players == nullptr)
        return players;
    if (!offered(players, mode)) {
        closeIfOpen(program, "frmSpillere");
        return std::nullopt;
    }
    press(players, mode);
    return players;
}

// Moves the player of that number back to the pre-registrations: Pre
// Register chosen in the players window and his line double-clicked.
bool moveBack(ListingProgram &program, int number)
{
    const std::optional<QWidget *> players = playersIn(program, "Option5");
    if (!players)
        return false;
    if (*players == nullptr)
        return true;
    auto *list = (*players)->findChild<QListWidget *>(QStringLiteral("List1"));
    doubleClickLine(list, rowNumbered(list, number));
    return true;
}

bool enrolNewPlayer(ListingProgram &program)
{
    const std::optional<QWidget *> chosen = playersIn(program, "Option4");
    if (!chosen)
        return false;
    QWidget *players = *chosen;
    if (players == nullptr)
        return true;
    typeInto(players, "Text3", member(60));
    typeInto(players, "Text2", QStringLiteral("Walt"));
    typeInto(players, "Text10", QStringLiteral("Newby"));
    typeInto(players, "Text9", QStringLiteral("0"));
    typeInto(players, "Text11", QStringLiteral("NO"));
    press(players, "Command1");
    closeIfOpen(program, "frmSpillere");
    return true;
}

// Deletes the player of that number in the players window (Delete, his
// number, Enter).
bool deletePlayer(ListingProgram &program, int number)
{
    const std::optional<QWidget *> players = playersIn(program, "Option2");
    if (!players)
        return false;
    if (*players != nullptr) {
        QWidget *window = *players;
        typeInto(window, "Text1", QString::number(number));
        press(window, "Command1");
    }
    closeIfOpen(program, "frmSpillere");
    return true;
}

// A team of two typed into the team window's new-team form and enrolled.
void enrolNewTeam(ListingProgram &program)
{
    QWidget *teams = formNamed(program, "frmTeam3");
    QVERIFY(teams);
    press(teams, "Command16");
    QWidget *form = newTeamForm(program);
    QVERIFY(form);
    for (const auto &[box, text] : newTeamTyped())
        typeInto(form, box, text);
    press(form, "Command4");
    settleEvents();
}

QWidget *teamWindowOpened(ListingProgram &program)
{
    if (!choose(program, "mnu_teams"))
        return nullptr;
    return formNamed(program, "frmTeam3");
}

bool clickTeamLine(QWidget *teams, const char *list, const QString &begins, int below, bool twice, int occurrence)
{
    auto *lines = teams != nullptr ? teams->findChild<QListWidget *>(QString::fromLatin1(list)) : nullptr;
    int seen = 0;
    for (int row = 0; lines != nullptr && row < lines->count(); ++row) {
        if (!lines->item(row)->text().startsWith(begins) || ++seen < occurrence)
            continue;
        if (row + below >= lines->count())
            return false;
        if (twice) {
            doubleClickLine(lines, row + below);
        } else {
            QListWidgetItem *item = lines->item(row + below);
            lines->scrollToItem(item);
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(item).center());
        }
        return true;
    }
    return false;
}

bool correctJudge(ListingProgram &program, const QString &name, const QString &number, const QString &newName)
{
    if (!choose(program, "mnu_judge"))
        return false;
    QWidget *judges = formNamed(program, "frmJudge2");
    auto *grid = judges != nullptr ? judges->findChild<QTableWidget *>(QStringLiteral("Grid1")) : nullptr;
    auto *editor = judges != nullptr ? judges->findChild<QLineEdit *>(QStringLiteral("Text2")) : nullptr;
    if (grid == nullptr || editor == nullptr)
        return judges != nullptr;
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->item(r, 1) != nullptr && grid->item(r, 1)->text().trimmed() == name)
            row = r;
    }
    if (row < 0) {
        closeIfOpen(program, "frmJudge2");
        return false;
    }
    // The window opens with its editor on the head judge's number; Enter
    // moves from a number to its name and on to the next row's number.
    for (int step = 0; step < 2 * row; ++step)
        QTest::keyClick(editor, Qt::Key_Return);
    for (const QString &text : {number, newName}) {
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    press(judges, "cmdSave");
    settleEvents();
    closeIfOpen(program, "frmJudge2");
    return true;
}

} // namespace scv::test
