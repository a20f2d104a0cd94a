// The Local Players window: the file used last reloads on opening, the
// grid is searched, sorted, re-cased, filled from the tournament and saved
// atomically, unsaved edits are asked about, and while the window is open
// the membership look-up answers from its list.

#include "windows/registration/LocalPlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/MembershipLookup.h"
#include "support/FakePrinter.h"
#include "support/FullDisk.h"
#include "support/NoMembershipDatabase.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/PlayersWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace scv;

namespace {

struct Desk : SessionFixture
{
    NoMembershipDatabase directory;
    MembershipLookup lookup{directory};
    QPointer<LocalPlayersWindow> window;

    ~Desk() { delete window.data(); }
    QString writeList(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folders.dataFolder() + u'/' + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Writes the list and makes it the file used last, which the window
    // loads on opening.
    QString useList(const QString &name, const QByteArray &bytes)
    {
        const QString path = writeList(name, bytes);
        context.localSettings.at(2, 1) = SettingValue{path, false};
        return path;
    }
    LocalPlayersWindow *show()
    {
        window = new LocalPlayersWindow(mainWindow(), lookup);
        window->show();
        return window;
    }
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    void click(const char *name) const { child<QPushButton>(name)->click(); }
    QTableView *grid() const { return child<QTableView>("MSFlexGrid1"); }
    // The grid's cell editor; null while no cell is edited.
    QLineEdit *editor() const { return child<QLineEdit>("Text2"); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : grid()->selectionModel()->selectedIndexes()) {
            if (!rows.contains(index.row()))
                rows << index.row();
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A sanctioned Swiss tournament before round 1: players 1 and 2 enrolled
    // (player 1 holding pinOf("1111")), one pre-registration, as adjusted.
    bool openTournament(const std::function<void(TournamentData &)> &adjust = {})
    {
        TournamentData data = SessionFixture::roundOneWonByFirstSeats(2, 3);
        data.roundStatus.currentRound = 0;
        data.roundStatus.roundsCompleted = 0;
        data.header.sanctioned = 1;
        data.header.nameOrder = 1;
        data.header.defaultCountry = FileVariant::fromText(QStringLiteral("NO"));
        data.players[1].membershipNumber = FileVariant::fromNumber(pinOf("1111").toDouble());
        data.players[2].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
        PreRegistration old;
        old.firstName = QStringLiteral("Old");
        old.lastName = QStringLiteral("Entry");
        old.displayName = QStringLiteral("Entry, Old");
        old.membershipNumber = FileVariant::fromNumber(pinOf("9999").toDouble());
        data.preRegistrations.append(old);
        if (adjust)
            adjust(data);
        if (!writeTournament(data, QStringLiteral("LP02")) ||
            !TournamentFiles(context.codec).savePreRegistrations(data).ok() || !open(QStringLiteral("LP02")))
            return false;
        mainWindow().setSession(&session);
        return true;
    }
    static QString pinOf(const char *oldNumber) { return completeMembershipNumber(QString::fromLatin1(oldNumber)); }
    // A list of one info column from "number first last info" rows, the
    // file used last.
    QString listOf(const QList<QStringList> &rows)
    {
        QByteArray bytes;
        for (const QStringList &row : rows)
            bytes += row.join(u'\t').toLatin1() + "\r\n";
        return useList(QStringLiteral("local.txt"), bytes);
    }
    void mark(int row) const
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString shownLast() const { return prompter.shown().constLast().text; }
};

#define VERIFY_SCRIPT(prompter) QVERIFY2((prompter).verify(), qPrintable((prompter).problems().join(u'\n')))

const QByteArray ThreePlayers = "51234567\tZed\tsmith\tOslo\r\n"
                                "1234\tAl\tAdams\tBergen\r\n"
                                "27654321\tAmy\tSmith\tOslo\r\n";

} // namespace

class LocalPlayersWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensTheFileUsedLastAndAnswersLookUps()
    {
        Desk d;
        const QString path = d.useList(QStringLiteral("local.txt"), ThreePlayers);
        // The short number 1234 is completed, the list updated and the organiser told.
        d.prompter.expect(757, Prompter::Answer::Ok).expect(758);
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.shownLast(), d.mainWindow().catalogue().message(758));
        QCOMPARE(d.window->windowTitle(), d.mainWindow().catalogue().menuCaption(27) + u' ' + path);
        QCOMPARE(d.child<QLabel>("Label4")->text(), QStringLiteral("3"));
        // Sorted by last name, then first name.
        QCOMPARE(d.cell(0, 2), QStringLiteral("Adams"));
        QCOMPARE(d.cell(0, 1), QStringLiteral("10001234"));
        QCOMPARE(d.cell(1, 3), QStringLiteral("Amy"));
        QCOMPARE(d.cell(2, 3), QStringLiteral("Zed"));
        QVERIFY(d.window->hasUnsavedChanges());
        QVERIFY(!d.child<QWidget>("Label2")->isVisible()); // one info field: not the standard layout

        // The look-up of every window now answers from the list.
        QVERIFY(d.lookup.hasLocalPlayers());
        QCOMPARE(d.lookup.lookUp(QStringLiteral("10001234")).name.lastName, QStringLiteral("Adams"));

        // Closing asks about the completed numbers; Cancel keeps the window and its grid.
        d.prompter.expect(1005, Prompter::Answer::Cancel);
        QVERIFY(!d.window->close());
        QCOMPARE(d.grid()->model()->rowCount(), 3);
        d.prompter.expect(1005, Prompter::Answer::No);
        QVERIFY(d.window->close());
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(!d.lookup.hasLocalPlayers());
    }

    void fileProblemsOnOpeningAndLoad()
    {
        Desk d;
        // Opening with a layout it cannot tell: message 316 and an empty grid.
        const QString twoTabs = d.useList(QStringLiteral("two.txt"), "10001234\tAnn\tLee\r\n");
        d.prompter.expect(316);
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.grid()->model()->rowCount(), 0);

        // Load asks for the count until it gets one from 1 to 12.
        d.prompter.expectFile(twoTabs).expectInput(1449, QStringLiteral("13")).expectInput(1449, QStringLiteral("0"));
        d.prompter.expectInput(1449, std::nullopt);
        d.click("Command7");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.grid()->model()->rowCount(), 0);

        // Lines too short to read are named, so saving over the file loses nothing unseen.
        const QString mixed = d.writeList(QStringLiteral("mixed.txt"), "10001234\tAnn\tLee\tx\r\nbroken line\r\n");
        d.prompter.expectFile(mixed).expect(0);
        d.click("Command7");
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(d.prompter.shown().constLast().text.contains(QStringLiteral(": 2")));
        QCOMPARE(d.grid()->model()->rowCount(), 1);

        // A file without one readable line: message 1000.
        const QString none = d.writeList(QStringLiteral("none.txt"), "a\tb\r\nno tabs\r\n");
        d.prompter.expectFile(none).expectInput(1449, QStringLiteral("3")).expect(1000);
        d.click("Command7");
        VERIFY_SCRIPT(d.prompter);
    }

    void searchesByNameAndNumber()
    {
        Desk d;
        d.useList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tx\r\n10001234\tAl\tAdams\tx\r\n"
                                               "27654321\tAmy\tSmith\tx\r\n80005555\tBo\tSMYTHE\tx\r\n");
        d.show();
        auto *search = d.child<QLineEdit>("Text1");
        QTest::keyClicks(search, QStringLiteral("sm"));
        QCOMPARE(d.selectedRows(), (QList<int>{1, 2, 3}));
        QTest::keyClick(search, Qt::Key_I);
        QCOMPARE(d.selectedRows(), (QList<int>{1, 2}));

        // A digit on a list sorted by name sorts by number and is discarded.
        search->clear();
        QTest::keyClicks(search, QStringLiteral("1"));
        QCOMPARE(search->text(), QString());
        QCOMPARE(d.cell(0, 1), QStringLiteral("10001234"));
        QTest::keyClicks(search, QStringLiteral("27654321"));
        QCOMPARE(d.selectedRows(), QList<int>{1});

        // Eight digits with a wrong check digit: message 1043, the selection stays.
        search->clear();
        d.prompter.expect(1043);
        search->setText(QStringLiteral("12345678"));
        VERIFY_SCRIPT(d.prompter);
    }

    // English buttons carry their designed captions with access keys; in
    // Japanese those the window takes from the catalogue do.
    void captionsFollowTheLanguage()
    {
        const struct
        {
            const char *button;
            const char *designed;
            int message; // 0: the designed caption in both languages
        } buttons[] = {
            {"Command1", "E&xit", 652},          {"Command2", "&Add row", 1011},
            {"Command3", "&Create", 1010},       {"Command4", "Pre&Reg", 1014},
            {"Command5", "&Enroll", 688},        {"Command6", "&Save", 651},
            {"Command7", "&Load", 1009},         {"Command8", "Delete ro&w", 691},
            {"Command9", "&Info", 1013},         {"Command10", "Sort Na&me", 91},
            {"Command11", "Sort PI&N", 90},      {"Command12", "Add &Tourney", 1402},
            {"Command14", "Pr&oper Case", 1208}, {"Command15", "&Upper Case", 1209},
            {"Command16", "&Byes", 0},           {"Command17", "Searc&h", 0},
            {"Command18", "Up&date", 0},
        };
        for (const int language : {int(MessageCatalogue::English), int(MessageCatalogue::Japanese)}) {
            Desk d;
            d.context.language = language;
            MessageCatalogue &c = d.mainWindow().catalogue();
            c.setLanguage(language);
            c.applyLanguage();
            d.show();
            const bool english = language == MessageCatalogue::English;
            for (const auto &b : buttons) {
                const QString expected =
                    english || b.message == 0 ? QString::fromLatin1(b.designed) : c.message(b.message);
                QVERIFY2(d.child<QPushButton>(b.button)->text() == expected, b.button);
            }
            QCOMPARE(d.child<QPushButton>("Command13")->text(), english ? QStringLiteral("&Print") : c.menuCaption(44));
        }
    }

    // Sort Name leaves the cursor on the first row's last name and the
    // focus in the emptied search box; Sort PIN leaves the focus there too.
    void sortsLeaveTheFocusInTheSearchBox()
    {
        Desk d;
        d.useList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tx\r\n"
                                               "10001234\tAl\tAdams\tx\r\n"
                                               "27654321\tAmy\tSmith\tx\r\n");
        d.show();
        QApplication::setActiveWindow(d.window);
        auto *search = d.child<QLineEdit>("Text1");
        d.click("Command11");
        QCOMPARE(d.cell(0, 1), QStringLiteral("10001234"));
        QTRY_COMPARE(QApplication::focusWidget(), search);
        d.grid()->setFocus();
        d.grid()->setCurrentIndex(d.grid()->model()->index(2, 4));
        {
            const QSignalBlocker quiet(search);
            search->setText(QStringLiteral("xyz"));
        }
        d.click("Command10");
        QCOMPARE(d.cell(0, 2), QStringLiteral("Adams"));
        QCOMPARE(search->text(), QString());
        QCOMPARE(d.grid()->currentIndex().row(), 0);
        QCOMPARE(d.grid()->currentIndex().column(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), search);
        VERIFY_SCRIPT(d.prompter);
    }

    void savesEveryRowUnchangedOrReportsIt()
    {
        Desk d;
        const QByteArray original = "12345678\tWrong\tCheck\tx\r\n10001234\tAnn\tLee\tNO\r\n999\tToo\tShort\ty\r\n";
        const QString path = d.useList(QStringLiteral("local.txt"), original);
        d.prompter.expect(757, Prompter::Answer::Cancel);
        d.show();
        VERIFY_SCRIPT(d.prompter);

        // Edit, then save under a new name.
        d.grid()->model()->setData(d.grid()->model()->index(0, 3), QStringLiteral("Wrong \"Ed\""));
        QVERIFY(d.window->hasUnsavedChanges());
        const QString saved = d.folders.dataFolder() + QStringLiteral("/saved.txt");
        d.prompter.expectFile(saved).expect(1435);
        d.click("Command6");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.fileBytes(saved), QByteArray("12345678\tWrong 'Ed'\tCheck\tx\r\n10001234\tAnn\tLee\tNO\r\n"));
        const QString report = d.prompter.shown().constLast().text;
        QVERIFY2(report.startsWith(QStringLiteral("2 local players saved")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("1 player(s) not saved")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("1 player(s) with an invalid 8 digit PIN")), qPrintable(report));
        QVERIFY(!d.window->hasUnsavedChanges());
        QCOMPARE(d.context.localSettings.localPlayersFile(), saved);
        QCOMPARE(d.fileBytes(path), original); // the file loaded stays as it was

        // A list without one row to save writes nothing and keeps the file.
        d.prompter.expectFile(saved).expect(1435);
        for (int row = 0; row < 3; ++row)
            d.grid()->model()->setData(d.grid()->model()->index(row, 1), QStringLiteral("12"));
        d.click("Command6");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("0 local players saved"));
        QCOMPARE(d.fileBytes(saved), QByteArray("12345678\tWrong 'Ed'\tCheck\tx\r\n10001234\tAnn\tLee\tNO\r\n"));

        // Closing it says that no row can be saved and why, asks for no
        // file, and keeps the window with the cursor on a row's number.
        d.prompter.expect(1005, Prompter::Answer::Yes).expect(0);
        QVERIFY(!d.window->close());
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(d.shownLast().startsWith(QStringLiteral("No row of the list can be saved")));
        QCOMPARE(d.grid()->currentIndex().column(), int(LocalPlayersList::NumberColumn));

        // Closing after a refused save keeps the window.
        d.grid()->model()->setData(d.grid()->model()->index(1, 1), QStringLiteral("10001234"));
        d.prompter.expect(1005, Prompter::Answer::Yes).expectFile(QString());
        QVERIFY(!d.window->close());
        VERIFY_SCRIPT(d.prompter);
    }

    // A save the disk refuses says what was not saved, with the reason: the
    // list (the window keeps its edits), or only the settings file that
    // remembers it, said with the players saved in one message.
    void refusedSavesSayWhatWasNotSaved()
    {
        Desk d;
        const QString path = d.useList(QStringLiteral("local.txt"), ThreePlayers);
        d.prompter.expect(757, Prompter::Answer::Cancel);
        d.show();
        VERIFY_SCRIPT(d.prompter);
        d.prompter.reset();
        d.grid()->model()->setData(d.grid()->model()->index(0, 4), QStringLiteral("Trondheim"));
        const QString saved = d.folders.dataFolder() + QStringLiteral("/saved.txt");
        const QString reason = qt_error_string(ENOSPC);
        {
            FullDiskFor full(QStringLiteral("saved"));
            d.prompter.expectFile(saved).expect(0);
            d.click("Command6");
        }
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.prompter.shown().size(), 1);
        QCOMPARE(d.shownLast(), reason + QStringLiteral("\r\nThe local players have not been saved to %1.").arg(saved));
        QVERIFY(!QFile::exists(saved));
        QVERIFY(d.window->hasUnsavedChanges());
        QCOMPARE(d.context.localSettings.localPlayersFile(), path);

        d.prompter.reset();
        {
            FullDiskFor full(QStringLiteral("qpn_k"));
            d.prompter.expectFile(saved).expect(1435);
            d.click("Command6");
        }
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.prompter.shown().size(), 1);
        const QString told = d.shownLast();
        QVERIFY2(told.startsWith(QStringLiteral("3 local players saved")), qPrintable(told));
        QVERIFY2(told.contains(reason + QStringLiteral("\r\nThe program's settings file has not been saved")),
                 qPrintable(told));
        QCOMPARE(d.prompter.shown().constFirst().icon, Prompter::Icon::Exclamation);
        QVERIFY(QFile::exists(saved));
        QVERIFY(!d.window->hasUnsavedChanges());
    }

    // Text the list file cannot keep (a pasted control character, a letter
    // outside the code page) is refused in its cell as Enter stores it,
    // naming the column; the cell stays open with what was typed.
    void cellsRefuseWhatTheFileCannotHold()
    {
        Desk d;
        d.useList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tOslo\r\n");
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QTableView *grid = d.grid();
        const QString heading = grid->model()->headerData(2, Qt::Horizontal).toString();
        for (const QString &typed :
             {QStringLiteral("Ada") + QChar(0x07) + QStringLiteral("Lou"), QStringLiteral("\u0141ukasz")}) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 2));
            QTest::keyClick(grid, Qt::Key_Space);
            QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
            d.editor()->selectAll();
            d.editor()->insert(typed);
            d.prompter.expect(0);
            QTest::keyClick(d.editor(), Qt::Key_Return);
            VERIFY_SCRIPT(d.prompter);
            QVERIFY2(d.shownLast().startsWith(heading + QStringLiteral(": \"")), qPrintable(d.shownLast()));
            QCOMPARE(d.cell(0, 2), QStringLiteral("smith"));
            QVERIFY(d.editor() != nullptr && d.editor()->isVisible());
            QCOMPARE(d.editor()->text(), typed);
            d.prompter.reset();
            QTest::keyClick(d.editor(), Qt::Key_Tab);
        }
        QVERIFY(!d.window->hasUnsavedChanges());
    }

    // The grid's own editor: a typed key opens it with that key, Space with
    // the cell's text; Enter stores and moves right (from the last column
    // back to the number), Tab leaves the cell as it was, and Enter checks a
    // number before it moves on.
    void cellEditorKeys()
    {
        Desk d;
        d.useList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tOslo\r\n");
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QTableView *grid = d.grid();
        const auto current = [grid] { return std::pair(grid->currentIndex().row(), grid->currentIndex().column()); };
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 2));
        // The cell the cursor stands on is white on pure blue.
        QCOMPARE(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 255));
        QCOMPARE(grid->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));

        QTest::keyClick(grid, Qt::Key_A);
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QCOMPARE(d.editor()->text(), QStringLiteral("a"));
        QTest::keyClick(d.editor(), Qt::Key_Return);
        QCOMPARE(d.cell(0, 2), QStringLiteral("a"));
        QCOMPARE(current(), std::pair(0, 3));

        // Space: the cell's text with the cursor at its end; Tab throws the edit away.
        QTest::keyClick(grid, Qt::Key_Space);
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QCOMPARE(d.editor()->text(), QStringLiteral("Zed"));
        QTest::keyClick(d.editor(), Qt::Key_X);
        QCOMPARE(d.editor()->text(), QStringLiteral("Zedx"));
        QTest::keyClick(d.editor(), Qt::Key_Tab);
        QTRY_VERIFY(d.editor() == nullptr || !d.editor()->isVisible());
        QCOMPARE(d.cell(0, 3), QStringLiteral("Zed"));
        QCOMPARE(current(), std::pair(0, 3));

        // Enter in the last column goes back to the number.
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClick(grid, Qt::Key_B);
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QTest::keyClick(d.editor(), Qt::Key_Return);
        QCOMPARE(d.cell(0, 4), QStringLiteral("b"));
        QCOMPARE(current(), std::pair(0, 1));

        // A wrong check digit: 1043, stored as typed, the cursor stays.
        QTest::keyClick(grid, Qt::Key_1);
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QTest::keyClicks(d.editor(), QStringLiteral("2345678"));
        d.prompter.expect(1043);
        QTest::keyClick(d.editor(), Qt::Key_Return);
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.cell(0, 1), QStringLiteral("12345678"));
        QCOMPARE(current(), std::pair(0, 1));
        // An old number of four digits is taken and the cursor moves on.
        QTest::keyClick(grid, Qt::Key_1);
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QTest::keyClicks(d.editor(), QStringLiteral("234"));
        QTest::keyClick(d.editor(), Qt::Key_Return);
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.cell(0, 1), QStringLiteral("1234"));
        QCOMPARE(current(), std::pair(0, 2));
    }

    // A double click opens a cell with its text and the cursor at its end, so
    // the key typed adds to the text. Only Enter checks a number: Up, Down
    // and leaving the cell store a wrong one as typed, without a word.
    void doubleClickAddsToTheTextAndOnlyEnterChecksTheNumber()
    {
        Desk d;
        d.useList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tOslo\r\n27654321\tAmy\tAdams\tBergen\r\n");
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        QTableView *grid = d.grid();
        const auto current = [grid] { return std::pair(grid->currentIndex().row(), grid->currentIndex().column()); };
        const auto centre = [grid](int row, int column) {
            return grid->visualRect(grid->model()->index(row, column)).center();
        };

        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, 3));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(0, 3));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(0, 3));
        QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
        QCOMPARE(d.editor()->text(), QStringLiteral("Amy"));
        QTest::keyClick(d.editor(), Qt::Key_X);
        QTest::keyClick(d.editor(), Qt::Key_Return);
        QCOMPARE(d.cell(0, 3), QStringLiteral("Amyx"));

        // 12345678 has a wrong check digit.
        struct Leaving
        {
            const char *way;
            int row;
            std::pair<int, int> after;
        };
        const Leaving cases[] = {{"Up", 1, {0, 1}}, {"Down", 0, {1, 1}}, {"click", 1, {0, 2}}};
        for (const Leaving &c : cases) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(c.row, 1));
            QTest::keyClick(grid, Qt::Key_1);
            QTRY_VERIFY(d.editor() != nullptr && d.editor()->isVisible());
            QTest::keyClicks(d.editor(), QStringLiteral("2345678"));
            const int beeps = d.prompter.beeps();
            if (QByteArray(c.way) == "Up") {
                QTest::keyClick(d.editor(), Qt::Key_Up);
            } else if (QByteArray(c.way) == "Down") {
                QTest::keyClick(d.editor(), Qt::Key_Down);
            } else {
                QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, 2));
                QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(0, 2));
            }
            QTRY_VERIFY2(d.editor() == nullptr || !d.editor()->isVisible(), c.way);
            QVERIFY2(d.cell(c.row, 1) == QStringLiteral("12345678"), c.way);
            QVERIFY2(current() == c.after, c.way);
            QVERIFY2(d.prompter.beeps() == beeps, c.way);
            VERIFY_SCRIPT(d.prompter);
        }
    }

    // The standard layout shows the flag picture; its double click lists the
    // country codes in the Info window.
    void flagPictureShowsTheCountryCodes()
    {
        Desk d;
        QByteArray row = "51234567\tZed\tSmith";
        for (int info = 1; info <= 12; ++info)
            row += "\tx";
        d.useList(QStringLiteral("zrl.txt"), row + "\r\n");
        d.show();
        VERIFY_SCRIPT(d.prompter);
        auto *flag = d.child<QLabel>("Picture1");
        QVERIFY(flag != nullptr && flag->isVisible());
        QTest::mouseDClick(flag, Qt::LeftButton);
        QVERIFY(d.mainWindow().isInfoWindowLoaded());
        const QString table = d.mainWindow().infoWindow()->text();
        QVERIFY2(table.contains(QStringLiteral("NO")), qPrintable(table.left(200)));
    }

    void listCommandsCreateAddDeleteUpdateUpperCase()
    {
        Desk d;
        d.show();
        // Create asks for the info count until it gets one from 1 to 12.
        d.prompter.expectInput(1449, QStringLiteral("13")).expectInput(1449, QStringLiteral("3"));
        d.click("Command3");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.grid()->model()->columnCount(), 7);
        QCOMPARE(d.grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Info 3"));
        QCOMPARE(d.grid()->model()->rowCount(), 1);

        // Add row on an empty last row adds nothing.
        d.click("Command2");
        QCOMPARE(d.grid()->model()->rowCount(), 1);
        auto *model = d.grid()->model();
        model->setData(model->index(0, 1), QStringLiteral("10001234"));
        model->setData(model->index(0, 2), QStringLiteral("lee"));
        model->setData(model->index(0, 3), QStringLiteral("ann"));
        d.click("Command2");
        QCOMPARE(model->rowCount(), 2);
        model->setData(model->index(1, 1), QStringLiteral("51234567"));
        model->setData(model->index(1, 2), QStringLiteral("berg"));

        // Update makes the typed rows the look-up's and sorts by name.
        QVERIFY(!d.lookup.hasLocalPlayers());
        d.click("Command18");
        QVERIFY(d.lookup.hasLocalPlayers());
        QCOMPARE(d.cell(0, 2), QStringLiteral("berg"));
        QCOMPARE(d.lookup.lookUp(QStringLiteral("10001234")).name.lastName, QStringLiteral("lee"));

        d.click("Command15");
        QCOMPARE(d.cell(1, 2), QStringLiteral("LEE"));
        QCOMPARE(d.cell(1, 3), QStringLiteral("ANN"));

        // Delete row asks for a row with a number; Cancel keeps it.
        d.grid()->setCurrentIndex(model->index(0, 2));
        d.prompter.expect(691, Prompter::Answer::Cancel).expect(691, Prompter::Answer::Ok);
        d.click("Command8");
        QCOMPARE(model->rowCount(), 2);
        d.grid()->setCurrentIndex(model->index(0, 2));
        d.click("Command8");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(d.cell(0, 2), QStringLiteral("LEE"));
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("Delete BERG  ?"));

        // One row is nothing to sort: each sort only beeps.
        for (const char *sort : {"Command10", "Command11"}) {
            const int beeps = d.prompter.beeps();
            d.click(sort);
            QCOMPARE(d.prompter.beeps(), beeps + 1);
            QCOMPARE(model->rowCount(), 1);
            QCOMPARE(d.cell(0, 2), QStringLiteral("LEE"));
        }
        VERIFY_SCRIPT(d.prompter);
    }

    void properCaseAndTournamentPlayers()
    {
        Desk d;
        TournamentData data = SessionFixture::roundOneWonByFirstSeats(2, 3);
        data.header.sanctioned = 1;
        data.players[1].firstName = QStringLiteral("Ola");
        data.players[1].lastName = QStringLiteral("Nordmann");
        data.players[1].membershipNumber = FileVariant::fromNumber(80005555);
        data.players[1].country = QStringLiteral("NO");
        data.players[2].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
        d.mainWindow().setSession(&d.session);
        QVERIFY(d.writeTournament(data, QStringLiteral("LP01")));
        TournamentSession::OpenQuestions questions;
        questions.confirm = [](int) { return true; };
        questions.confirmAlreadyOpen = [](const QString &) { return true; };
        const auto opened = d.session.open(QStringLiteral("LP01"), questions);
        QVERIFY2(opened.outcome == TournamentSession::OpenOutcome::Opened,
                 qPrintable(QString::number(opened.failure.messageNumber) + u' ' + opened.failure.detail));

        d.useList(QStringLiteral("local.txt"), "10001234\tmaria\tDE LA CRUZ\tx\r\n92222222\tivan\tPETROV\ty\r\n");
        d.show();
        d.click("Command14");
        QCOMPARE(d.cell(0, 2), QStringLiteral("de la Cruz"));
        QCOMPARE(d.cell(0, 3), QStringLiteral("Maria"));
        QCOMPARE(d.cell(1, 2), QStringLiteral("Petrov"));

        QVERIFY(d.child<QPushButton>("Command12")->isEnabled());
        d.prompter.expect(0);
        d.click("Command12");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("Added: 1\r\nBypassed: 1"));
        QCOMPARE(d.cell(1, 2), QStringLiteral("Nordmann"));
        QCOMPARE(d.lookup.lookUp(QStringLiteral("80005555")).name.lastName, QStringLiteral("Nordmann"));
        d.prompter.expect(0);
        d.click("Command12");
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("Added: 0\r\nBypassed: 2"));
        VERIFY_SCRIPT(d.prompter);
    }

    void markedRowsArePreRegisteredAndEnrolledInOneGo()
    {
        Desk d;
        // 996 pre-registered players: two places left of 998.
        QVERIFY(d.openTournament([](TournamentData &data) {
            for (int i = 1; i <= 995; ++i) {
                PreRegistration filler;
                filler.lastName = QStringLiteral("Filler%1").arg(i);
                filler.displayName = filler.lastName;
                data.preRegistrations.append(filler);
            }
        }));
        d.listOf({{Desk::pinOf("2001"), QStringLiteral("Ann"), QStringLiteral("Adams"), {}},
                  {Desk::pinOf("2002"), QStringLiteral("Bo"), QStringLiteral("Berg"), {}},
                  {QStringLiteral("12345678"), QStringLiteral("Bad"), QStringLiteral("Check"), {}},
                  {Desk::pinOf("1111"), QStringLiteral("Held"), QStringLiteral("Dahl"), {}},
                  {Desk::pinOf("2005"), QStringLiteral("Ed"), QStringLiteral("Eng"), {}}});
        d.show();
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(d.child<QPushButton>("Command4")->isEnabled());
        QVERIFY(d.child<QPushButton>("Command5")->isEnabled());

        // Nothing marked: "0 players selected".
        d.prompter.expect(1589);
        d.click("Command4");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.shownLast(), QStringLiteral("0 players selected"));

        // A click on column 0 sets the mark and a second click clears it.
        d.mark(0);
        d.mark(1);
        d.mark(2);
        QCOMPARE(d.cell(2, 0), QStringLiteral("V"));
        d.mark(2);
        QCOMPARE(d.cell(2, 0), QString());

        // Cancel keeps the tournament as it was and clears the marks.
        const QString preg = d.session.data().files.preRegistrations;
        const QByteArray before = d.fileBytes(preg);
        d.prompter.expect(1470, Prompter::Answer::Cancel);
        d.click("Command4");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.fileBytes(preg), before);
        QCOMPARE(d.cell(0, 0), QString());

        d.mark(0);
        d.mark(1);
        d.prompter.expect(1470).expect(871);
        d.click("Command4");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.shownLast(), QStringLiteral("2 players pre registered"));
        QCOMPARE(d.session.data().preRegistrations.count(), 998);
        QVERIFY(d.fileBytes(preg).contains("\"Adams, Ann\""));
        QVERIFY(d.fileBytes(preg).contains("\"Berg, Bo\""));
        QCOMPARE(d.cell(0, 0), QString());

        // The tournament is full: the move says so, not that the numbers were duplicates.
        const QByteArray full = d.fileBytes(preg);
        d.mark(2);
        d.mark(4);
        d.prompter.expect(1470).expect(347);
        d.click("Command4");
        VERIFY_SCRIPT(d.prompter);
        QVERIFY2(d.shownLast().startsWith(QStringLiteral("Sorry, no more players\rMaximum 998 has been reached")),
                 qPrintable(d.shownLast()));
        QVERIFY2(d.shownLast().contains(QStringLiteral("Row 5 (Eng, Ed): the tournament is full")),
                 qPrintable(d.shownLast()));
        QCOMPARE(d.fileBytes(preg), full);

        // Enrollment leaves out a wrong check digit and a number held already.
        d.mark(2);
        d.mark(3);
        d.mark(4);
        d.prompter.expect(1588).expect(1590);
        d.click("Command5");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.shownLast(), QStringLiteral("1 players enrolled\r\r2 row(s) left out:\r"
                                               "Row 3 (Check, Bad): no valid PIN\r"
                                               "Row 4 (Dahl, Held): PIN already in the tournament"));
        QCOMPARE(d.session.data().playerCount(), 3);
        QCOMPARE(d.session.data().players[3].membershipNumber.toString(), Desk::pinOf("2005"));
        LoadOptions options;
        options.writeBack = false;
        const Result<TournamentData> reread =
            TournamentFiles(d.context.codec).loadAll(d.session.data().dataFolder, QStringLiteral("LP02"), options);
        QVERIFY(reread.ok());
        QVERIFY(reread.value().playerCount() >= 3);
        QCOMPARE(reread.value().players[3].displayName, QStringLiteral("Eng, Ed"));
    }

    // A name typed into the grid that the tournament files cannot hold stops
    // Pre&Reg and &Enroll of several rows before anything moves, with the
    // players window's refusal naming it; the marks stay for the correction.
    void markedRowsWithANameTheFilesCannotHoldAreRefused()
    {
        Desk d;
        QVERIFY(d.openTournament());
        d.listOf({{Desk::pinOf("2001"), QStringLiteral("Ann"), QStringLiteral("Adams"), {}},
                  {Desk::pinOf("2002"), QStringLiteral("Bo"), QStringLiteral("Berg"), {}}});
        d.show();
        VERIFY_SCRIPT(d.prompter);
        const QString name = QStringLiteral("W\u0105s");
        QVERIFY(d.grid()->model()->setData(d.grid()->model()->index(1, 2), name));
        QCOMPARE(d.cell(1, 2), name);
        d.mark(0);
        d.mark(1);
        const QString text = QStringLiteral("\"%1\" cannot be stored: the tournament files cannot hold some of its "
                                            "characters. Please type it with other characters.")
                                 .arg(name);
        const QByteArray players = d.fileBytes(d.session.data().files.players);
        const QByteArray preRegistrations = d.fileBytes(d.session.data().files.preRegistrations);
        for (const char *button : {"Command4", "Command5"}) {
            d.prompter.expect(0);
            d.click(button);
            VERIFY_SCRIPT(d.prompter);
            QCOMPARE(d.shownLast(), text);
            QVERIFY(d.prompter.beeps() > 0);
            QCOMPARE(d.cell(1, 0), QStringLiteral("V"));
            d.prompter.reset();
        }
        QCOMPARE(d.session.data().playerCount(), 2);
        QCOMPARE(d.session.data().preRegistrations.count(), 1);
        QCOMPARE(d.fileBytes(d.session.data().files.players), players);
        QCOMPARE(d.fileBytes(d.session.data().files.preRegistrations), preRegistrations);
    }

    void oneMarkedRowGoesThroughThePlayersWindow()
    {
        Desk d;
        QVERIFY(d.openTournament());
        d.listOf({{Desk::pinOf("2001"), QStringLiteral("Ann"), QStringLiteral("Adams"), {}},
                  {Desk::pinOf("2002"), QStringLiteral("Bo"), QStringLiteral("Berg"), {}},
                  {Desk::pinOf("2003"), QStringLiteral("Cy"), QStringLiteral("Cole"), {}}});
        d.show();
        RegistrationHost host;
        QPointer<PlayersWindow> players =
            new PlayersWindow(d.session, d.mainWindow().catalogue(), d.prompter, d.lookup, host);
        players->show();
        d.window->setLinks({{}, [&players](const LocalPlayerHandOver &h) { return players->takeLocalPlayer(h); }, {}});

        d.mark(0);
        d.click("Command4");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.session.data().preRegistrations.count(), 2);
        QVERIFY(d.session.data().preRegistrations[1].lastName == QStringLiteral("Adams") ||
                d.session.data().preRegistrations[2].lastName == QStringLiteral("Adams"));
        QCOMPARE(d.cell(0, 0), QString());

        // With "Enrollment as Default" Enter enrolls the row under the cursor alone.
        d.mark(2);
        auto *asDefault = d.child<QCheckBox>("Check1");
        asDefault->click();
        QVERIFY(asDefault->isChecked());
        d.grid()->setCurrentIndex(d.grid()->model()->index(1, 2));
        QTest::keyClick(d.grid(), Qt::Key_Return);
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.session.data().playerCount(), 3);
        QCOMPARE(d.session.data().players[3].lastName, QStringLiteral("Berg"));
        QCOMPARE(d.cell(1, 0), QString());
        QCOMPARE(d.cell(2, 0), QStringLiteral("V"));
        delete players.data();
    }

    void byesComeFromTheFirstInfoColumn()
    {
        Desk d;
        QVERIFY(d.openTournament([](TournamentData &data) { data.players[1].awardedByes = 1; }));
        d.listOf({{Desk::pinOf("9999"), QStringLiteral("Old"), QStringLiteral("Entry"), QStringLiteral("2")},
                  {QStringLiteral("1"), QStringLiteral("Joe"), QStringLiteral("Sub"), QStringLiteral("3")},
                  {Desk::pinOf("2002"), QStringLiteral("Bo"), QStringLiteral("Berg"), QStringLiteral("5")}});
        d.prompter.expect(757, Prompter::Answer::Cancel); // the number 1 is short
        d.show();
        bool playersShown = false;
        d.window->setLinks({{}, {}, [&playersShown] { playersShown = true; }});

        // Cancel changes nothing.
        d.prompter.expect(518, Prompter::Answer::Cancel);
        d.click("Command16");
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(!playersShown);

        // Yes: players the list does not give byes to have theirs zeroed.
        d.prompter.expect(518, Prompter::Answer::Yes).expect(1641);
        d.click("Command16");
        VERIFY_SCRIPT(d.prompter);
        QVERIFY2(
            d.shownLast().startsWith(QStringLiteral("1 pre regs and 0 enrolled players updated\r\r2 row(s) left out:")),
            qPrintable(d.shownLast()));
        QVERIFY(d.shownLast().contains(QStringLiteral("Row 1 (Berg, Bo): awarded byes not 0, 1, 2 or 3\r")));
        QVERIFY(d.shownLast().contains(QStringLiteral("Row 3 (Sub, Joe): no valid PIN")));
        QCOMPARE(d.session.data().preRegistrations[1].awardedByes, 2);
        QCOMPARE(d.session.data().players[1].awardedByes, 0);
        QCOMPARE(d.session.data().players[2].awardedByes, 0); // a substitute number never picks up byes
        QVERIFY(playersShown);
        TournamentData reread;
        reread.files = d.session.data().files;
        TournamentFiles(d.context.codec).readPreRegistrations(reread);
        QCOMPARE(reread.preRegistrations[1].awardedByes, 2);

        d.click("Command9");
        QVERIFY(d.mainWindow().isInfoWindowLoaded());
    }

    void commandsFollowTheTournament()
    {
        const struct
        {
            const char *what;
            std::function<void(TournamentData &)> adjust;
            bool moves;
            bool byes;
            bool asDefault;
        } cases[] = {
            {"Swiss before round 1", {}, true, true, true},
            {"round 1 paired", [](TournamentData &t) { t.roundStatus.currentRound = 1; }, false, false, true},
            {"pairing on enrollment", [](TournamentData &t) { t.header.pairingOnEnrollment = 1; }, false, false, false},
        };
        for (const auto &c : cases) {
            Desk d;
            QVERIFY2(d.openTournament(c.adjust), c.what);
            d.show();
            QVERIFY2(d.child<QPushButton>("Command4")->isEnabled() == c.moves, c.what);
            QVERIFY2(d.child<QPushButton>("Command5")->isEnabled() == c.moves, c.what);
            QVERIFY2(d.child<QPushButton>("Command16")->isEnabled() == c.byes, c.what);
            QVERIFY2(d.child<QCheckBox>("Check1")->isEnabled() == c.asDefault, c.what);
        }
        // Without a tournament the marks stay off.
        Desk d;
        d.listOf({{Desk::pinOf("2001"), QStringLiteral("Ann"), QStringLiteral("Adams"), {}},
                  {Desk::pinOf("2002"), QStringLiteral("Bo"), QStringLiteral("Berg"), {}}});
        d.show();
        d.mark(0);
        QCOMPARE(d.cell(0, 0), QString());
        QVERIFY(!d.child<QCheckBox>("Check1")->isEnabled());
    }

    void printsTheRowsAsShown()
    {
        Desk d;
        QList<QStringList> rows;
        for (int i = 0; i < 100; ++i)
            rows.append({QString::number(10000000 + i), QStringLiteral("Ann"),
                         QStringLiteral("Lee%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("x")});
        const QString path = d.listOf(rows);
        FakePrinter printer;
        PrinterPreparation preparation(printer, d.prompter, d.mainWindow().catalogue());
        d.show();
        d.window->setLinks({[&preparation] { return &preparation; }, {}, {}});
        // 100 rows make three pages by the estimate: the size question first.
        d.prompter.expect(18, Prompter::Answer::Cancel);
        d.click("Command13");
        VERIFY_SCRIPT(d.prompter);
        QVERIFY(printer.printouts.isEmpty());
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("This report is about 3 pages"));

        d.prompter.expect(18).expectFont(QFont(QStringLiteral("Courier New"), 10));
        d.click("Command13");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(printer.printouts.size(), 1);
        const QList<QStringList> &pages = printer.printouts.first();
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0][1].startsWith(QStringLiteral("     File of local players (") + path + u')'),
                 qPrintable(pages[0][1]));
        // A path too long for the header line puts "Page" on the next line, as the printer does.
        QVERIFY(pages[0].contains(QStringLiteral("10000000 Lee000, Ann") + QString(17, u' ') + QStringLiteral(" x ")));
        QVERIFY(pages[1].contains(QStringLiteral("10000099 Lee099, Ann") + QString(17, u' ') + QStringLiteral(" x ")));
    }
};

SCV_WINDOW_TEST_MAIN(LocalPlayersWindowTest)
#include "LocalPlayersWindowTest.moc"
