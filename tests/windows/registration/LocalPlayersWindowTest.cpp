// The Local Players window: the file used last reloads on opening, the
// grid is searched, sorted, re-cased, filled from the tournament and saved
// atomically, unsaved edits are asked about, and while the window is open
// the membership look-up answers from its list.

#include "windows/registration/LocalPlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "registration/MembershipLookup.h"
#include "support/NoMembershipDatabase.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"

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
    LocalPlayersWindow *show()
    {
        window = new LocalPlayersWindow(mainWindow(), lookup);
        window->show();
        return window;
    }
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    void click(const char *name) const { child<QPushButton>(name)->click(); }
    QTableView *grid() const { return child<QTableView>("MSFlexGrid1"); }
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
        const QString path = d.writeList(QStringLiteral("local.txt"), ThreePlayers);
        d.context.localSettings.at(2, 1) = SettingValue{path, false};
        d.prompter.expect(757, Prompter::Answer::Ok); // the short number 1234 is completed
        d.show();
        VERIFY_SCRIPT(d.prompter);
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
        const QString twoTabs = d.writeList(QStringLiteral("two.txt"), "10001234\tAnn\tLee\r\n");
        d.context.localSettings.at(2, 1) = SettingValue{twoTabs, false};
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
        const QString path =
            d.writeList(QStringLiteral("local.txt"), "51234567\tZed\tsmith\tx\r\n10001234\tAl\tAdams\tx\r\n"
                                                     "27654321\tAmy\tSmith\tx\r\n80005555\tBo\tSMYTHE\tx\r\n");
        d.context.localSettings.at(2, 1) = SettingValue{path, false};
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

    void savesEveryRowUnchangedOrReportsIt()
    {
        Desk d;
        const QByteArray original = "12345678\tWrong\tCheck\tx\r\n10001234\tAnn\tLee\tNO\r\n999\tToo\tShort\ty\r\n";
        const QString path = d.writeList(QStringLiteral("local.txt"), original);
        d.context.localSettings.at(2, 1) = SettingValue{path, false};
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
        d.prompter.expect(1043).expect(1043).expect(1043).expectFile(saved).expect(1435);
        for (int row = 0; row < 3; ++row)
            d.grid()->model()->setData(d.grid()->model()->index(row, 1), QStringLiteral("12"));
        d.click("Command6");
        VERIFY_SCRIPT(d.prompter);
        QCOMPARE(d.prompter.shown().constLast().text, QStringLiteral("0 local players saved"));
        QCOMPARE(d.fileBytes(saved), QByteArray("12345678\tWrong 'Ed'\tCheck\tx\r\n10001234\tAnn\tLee\tNO\r\n"));

        // Closing after a refused save keeps the window.
        d.prompter.expect(1005, Prompter::Answer::Yes).expectFile(QString());
        QVERIFY(!d.window->close());
        VERIFY_SCRIPT(d.prompter);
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

        const QString path =
            d.writeList(QStringLiteral("local.txt"), "10001234\tmaria\tDE LA CRUZ\tx\r\n92222222\tivan\tPETROV\ty\r\n");
        d.context.localSettings.at(2, 1) = SettingValue{path, false};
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
};

SCV_WINDOW_TEST_MAIN(LocalPlayersWindowTest)
#include "LocalPlayersWindowTest.moc"
