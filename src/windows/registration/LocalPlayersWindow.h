#pragma once

#include "registration/LocalPlayersList.h"
#include "windows/common/FormBase.h"

#include <QAbstractTableModel>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace scv {

class MainWindow;
class MembershipLookup;

// The grid of the local players window: the list's rows under one heading
// row, column 0 the selection mark. Edits go into the list; an edited number
// is checked by the window before it is stored.
class LocalPlayersModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LocalPlayersModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setHeadings(QStringList headings) { m_headings = std::move(headings); }
    LocalPlayersList &list() { return m_list; }
    const LocalPlayersList &list() const { return m_list; }
    // Replaces the whole list (a load, a sort, a bulk command).
    void reset(LocalPlayersList list);
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A number the program cannot take as it stands: shown marked in the grid.
    static bool isWrongNumber(const QString &cell);

signals:
    void edited();

private:
    LocalPlayersList m_list;
    QStringList m_headings;
};

// The Local Players window "frmLocal2": the organiser's own list of players,
// loaded from and saved to a TAB-separated file, searched, sorted and
// re-cased, and filled from the open tournament. While it is open its search
// table is the membership look-up's second source; closing it takes the
// table away (destroying it does not: the look-up may be gone by then). The list and its rules live in
// LocalPlayersList; this window shows, asks and reports.
class LocalPlayersWindow : public FormBase
{
    Q_OBJECT

public:
    LocalPlayersWindow(MainWindow &mainWindow, MembershipLookup &lookup, QWidget *parent = nullptr);
    ~LocalPlayersWindow() override;

    const LocalPlayersList &list() const { return m_model->list(); }
    // The default country code box (Text19), trimmed and in upper case.
    QString defaultCountry() const;
    bool hasUnsavedChanges() const { return m_changed && !list().isEmpty(); }
    // Asks message 1005 about unsaved changes: false when the organiser cancels.
    bool confirmDiscard();

    void loadLocalPlayers();     // Command7 "Load"
    void saveLocalPlayers();     // Command6 "Save"
    void sortByName();           // Command10
    void sortByNumber();         // Command11
    void createList();           // Command3
    void addRow();               // Command2
    void deleteRow();            // Command8
    void updateIndex();          // Command18
    void upperCaseNames();       // Command15
    void properCaseNames();      // Command14
    void addTournamentPlayers(); // Command12
    void searchLocalPlayers(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void loadLocalPlayersForm();
    // Reads path into the grid with infoCount info fields (0: from the file);
    // false when nothing was loaded.
    bool loadFile(const QString &path, bool askForCount);
    void layOutColumns();
    void sortRows(bool byName);
    // The input box of message 1449 until a count from 1 to 12; nothing when cancelled.
    std::optional<int> askInfoCount(const QString &preset);
    void offerShortNumberConversion(bool shortNumbers);
    void publishIndex();
    void listReplaced();
    void showCount();
    void selectRows(int first, int count);
    void returnToTop();
    void applyTournamentState();
    void checkEditedNumber(const QModelIndex &index);
    QString caption() const;

    MainWindow &m_main;
    MembershipLookup &m_lookup;
    LocalPlayersModel *m_model = nullptr;
    QTableView *m_grid = nullptr;        // MSFlexGrid1
    QLineEdit *m_search = nullptr;       // Text1
    QLineEdit *m_country = nullptr;      // Text19
    QLabel *m_countryLabel = nullptr;    // Label18
    QLabel *m_standardLabel = nullptr;   // Label2
    QLabel *m_count = nullptr;           // Label4
    QPushButton *m_addTourney = nullptr; // Command12
    QPushButton *m_exit = nullptr;       // Command1
    QString m_path;                      // the file last loaded
    bool m_changed = false;
    bool m_sortedByName = true;
};

} // namespace scv
