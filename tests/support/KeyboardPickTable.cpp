// The tables of the keyboard walk: every list and grid the walk picks in,
// with the button each pick is for, and every grid and box of several lines
// that Tab and Shift+Tab leave.

#include "support/KeyboardPickWalk.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

namespace scv::test {

namespace {

using endtoend::press;

// A team's line (its number first), not one of its members' or a rule.
bool teamLine(const QString &line)
{
    return !line.isEmpty() && line.front().isDigit();
}

// A pre-registered team's line (its name), not one of its members' (which
// begin with a blank) or a rule.
bool preRegisteredTeamLine(const QString &line)
{
    return !line.isEmpty() && line.front() != QLatin1Char(' ') && line.front() != QLatin1Char('-');
}

// A list of local players chosen (Edit > Local Players reads it).
void localPlayersChosen(ListingProgram &program)
{
    using endtoend::member;
    const QString path = endtoend::writeText(program, "local.txt",
                                             QStringList{member(70) + QStringLiteral("\tEd\tEng\t0"),
                                                         member(71) + QStringLiteral("\tFay\tFox\t0"),
                                                         member(72) + QStringLiteral("\tGus\tGray\t0")}
                                                 .join(QStringLiteral("\r\n")));
    program.assembly->context().localSettings.at(2, 1) = SettingValue{path, false};
}

// Two players pre-registered by file (File > Pre-registration by file), where
// the tournament takes them.
void playersPreRegistered(ListingProgram &program)
{
    using endtoend::member;
    const QString path = endtoend::writeText(
        program, "preg.txt",
        QStringList{QStringLiteral("Walker\tWes\t") + member(201), QStringLiteral("Walker\tWil\t") + member(202)}.join(
            QStringLiteral("\r\n")));
    program.prompter.answerFileWhenever(path);
    for (const int told : {976, 977, 311})
        program.prompter.answerWhenever(told, Prompter::Answer::Ok);
    program.run("mnu_pld");
    settleEvents();
    if (QWidget *import = program.child(QStringLiteral("frmSpildisk"))) {
        press(import, "Command1");
        settleEvents();
    }
}

QList<PickedList> buildTable()
{
    QList<PickedList> t;
    // Lists whose pick the window's Enter (its default button) and Copy to
    // ClipBoard act on; a double click is the mouse's own way to pick in
    // several of them, which the keyboard has no need of.
    const QList<std::pair<const char *, QList<const char *>>> byEnter = {
        {"multievent", {"List1"}},
        {"frmBackup", {"List1"}},
        {"frmSpillere", {"List1"}},
        {"frmResult", {"List1", "List2"}},
        {"frmResult2", {"List1"}},
        {"frmResult3", {"List1", "List2"}},
        {"frmResult4", {"List1", "List2"}},
        {"cstaff", {"List1", "List2"}},
        {"freepair2", {"Grid1", "List1"}},
        {"freepair4", {"Grid1"}},
        {"switch", {"List1"}},
        {"premier", {"Grid1", "List1"}},
        {"premiert", {"Grid1", "List1"}},
        {"frmWR", {"List1"}},
        {"tsummary", {"List1"}},
        {"frmProgReport", {"List1"}},
        {"search", {"List1", "List2"}},
        {"Help", {"List1"}},
        {"frmZRLFile", {"List1"}},
        {"frmFreepod", {"Grid1", "List1"}},
        {"frmPbyPod", {"Grid1", "List1"}},
        {"frmTeam3", {"List1", "List2", "List3"}},
        {"frmWarn", {"List3"}},
        {"vis_sp", {"Grid1"}},
        {"frmM1", {"Grid1"}},
        {"frmMaster", {"Grid1"}},
        {"frmZRLreport", {"Grid1"}},
        {"frmStilling", {"Grid1"}},
        {"frmSeatall", {"Grid1"}},
    };
    for (const auto &[form, lists] : byEnter) {
        for (const char *list : lists)
            t << PickedList{.form = form, .list = list};
    }
    // Lists a window's mode or a button fills or gives a meaning to: the
    // pre-registered players (enrolled by Enter with Enroll Pre-Reg), the
    // answer to a query, a random selection, a playoff drawn.
    t << PickedList{.form = "frmSpillere", .list = "List2", .fill = playersPreRegistered};
    t << PickedList{.form = "frmSpillere", .list = "List2", .modes = {"Check3"}, .fill = playersPreRegistered};
    // The enrolled players in the modes whose double click acts on them: a
    // player moved back to the pre-registrations, a player to change.
    for (const char *mode : {"Option5", "Option1"})
        t << PickedList{.form = "frmSpillere", .list = "List1", .modes = {mode}};
    t << PickedList{.form = "frmInq", .list = "List1", .modes = {"Option6"}};
    for (const char *list : {"List1", "List2", "List3"})
        t << PickedList{.form = "frmSelect", .list = list, .modes = {"Option1", "Picture1"}};
    t << PickedList{.form = "frmPlayoff", .list = "List1", .modes = {"Command5", "Command6"}};
    // The penalty: a judge, a player and an infraction, picked together (the
    // infraction's click moves the focus on to the comment, so it is clicked
    // first where another list is walked).
    t << PickedList{.form = "frmWarn", .list = "List4", .withPicks = {"List1", "List2"}};
    t << PickedList{.form = "frmWarn", .list = "List2", .withPicks = {"List1", "List4"}};
    t << PickedList{.form = "frmWarn", .list = "List1", .withPicks = {"List4", "List2"}, .focusAfterClick = "Text1"};
    // The team window's buttons that act on the team picked.
    t << PickedList{.form = "frmTeam3", .list = "List1", .button = "Command15", .pickable = teamLine};
    t << PickedList{.form = "frmTeam3", .list = "List1", .button = "Command12", .pickable = teamLine};
    t << PickedList{.form = "frmTeam3", .list = "List3", .button = "Command17", .pickable = preRegisteredTeamLine};
    // A player's line of the standings (his number in the second column, not
    // a heading), whose double click shows his tiebreaker calculation.
    t << PickedList{.form = "frmStilling",
                    .list = "Grid1",
                    .pickable = [](const QString &line) { return line.trimmed().toInt() > 0; },
                    .column = 1};
    // The judges' grid opens its cell editor where a click presses, and on
    // the highlighted cell by Enter.
    t << PickedList{.form = "frmJudge2", .list = "Grid1", .enterPicks = true};
    // Local players: Pre-register and Enroll take the row under the cursor
    // (Enter too, with Enrollment as Default); a click in the first column
    // marks a row, which the keyboard does by typing.
    for (const char *button : {"Command4", "Command5"}) {
        t << PickedList{
            .form = "frmLocal2", .list = "MSFlexGrid1", .button = button, .fill = localPlayersChosen, .column = 2};
    }
    t << PickedList{
        .form = "frmLocal2", .list = "MSFlexGrid1", .modes = {"Check1"}, .fill = localPlayersChosen, .column = 2};
    // A double click opens a local player's cell, as the space bar does.
    for (PickedList &entry : t) {
        if (qstrcmp(entry.form, "frmLocal2") == 0)
            entry.doubleClickKey = Qt::Key_Space;
    }
    return t;
}

QList<TabbedBox> buildTabbedBoxes()
{
    QList<TabbedBox> t;
    // The grids, and the boxes of several lines (the penalty's comment).
    const QList<std::pair<const char *, const char *>> boxes = {
        {"frmWarn", "Text1"}, // the penalty's comment
        {"Help2", "text1"},   // the ReadMe's chapter
        {"frmRunde", "Pic2"}, // the pairing's progress
        {"frmRunde2", "Pic2"}, {"frmRunde3", "Pic2"},
    };
    for (const auto &[form, box] : boxes)
        t << TabbedBox{form, box};
    t << TabbedBox{.form = "frmJudge2", .box = "Grid1", .keepsTab = true};
    for (const PickedList &list : pickedLists()) {
        if (QByteArray(list.list).startsWith("Grid") || QByteArray(list.list).startsWith("MSFlexGrid")) {
            bool known = false;
            for (const TabbedBox &box : std::as_const(t))
                known = known || (qstrcmp(box.form, list.form) == 0 && qstrcmp(box.box, list.list) == 0);
            if (!known)
                t << TabbedBox{list.form, list.list, list.modes};
        }
    }
    return t;
}

} // namespace

const QList<PickedList> &pickedLists()
{
    static const QList<PickedList> table = buildTable();
    return table;
}

const QList<TabbedBox> &tabbedBoxes()
{
    static const QList<TabbedBox> table = buildTabbedBoxes();
    return table;
}

} // namespace scv::test
