#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>

class QListWidgetItem;

class QLabel;
class QListWidget;
class QVBoxLayout;
class QWidget;

namespace scv {

class ResultTables;
struct RecordsChange;

// The two lists every results window shows on its left: the table list
// ("List1") and the sorted name list ("List2"), each item keyed by its table
// index, with the outstanding box and counter above them and the hint and
// information under them. The window owns the widgets; these functions only
// arrange and fill them.
class ResultLists
{
public:
    // The item data of both lists: the table index; of a name line also
    // the entrant it names.
    static constexpr int TableRole = Qt::UserRole;
    static constexpr int EntrantRole = Qt::UserRole + 1;

    // Sorting, selection and the fixed-pitch font of the two lists.
    static void setUp(QListWidget &tableList, QListWidget &nameList);
    // The left column: outstanding box and counter, heading, the two lists side by side, hint, information.
    static QVBoxLayout *column(QWidget *outstandingBox, QWidget *counter, QWidget *heading, QWidget *tableList,
                               QWidget *nameList, QWidget *hint, QWidget *information);
    // Fills both lists with the tables of `round`: every table with its score
    // line (`scoreLine(index, shown)`), or the outstanding ones alone by their
    // number; a table's entrants without a name are left out of the name list.
    // Every line shows whole: the window widens for a longer name than it
    // has room for. Returns the number of outstanding tables listed.
    static int fill(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int round,
                    bool outstandingOnly, const std::function<QString(int index, int shown)> &scoreLine);
    // Shows one table of round as fill() would (its line, or in the
    // outstanding list its number while it is outstanding, and its names),
    // the other lines left as they are; a line shows whole as with fill().
    // Returns whether the table is listed as outstanding.
    static bool showTable(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int round,
                          int index, bool outstandingOnly,
                          const std::function<QString(int index, int shown)> &scoreLine);
    // Shows the entrant's name anew on his lines of the name list.
    static void showName(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int entrant);
    // The lines of the lists of round that a change of the records reaches:
    // the tables whose pairs or results changed (showTable) and the
    // entrants whose names changed (showName). None when the change reaches
    // more than the tables and names, or more than a few lines: the lists
    // are then to be filled anew.
    struct Reached
    {
        QList<int> tables;
        QList<int> entrants;
    };
    static std::optional<Reached> reached(const RecordsChange &change, const ResultTables &tables, int round);
    // Selects the names that start with `text` and shows the first at the
    // top; when none does, neither list keeps a selection.
    static void selectNamesStartingWith(QListWidget &nameList, QListWidget &tableList, const QString &text);
};

} // namespace scv
