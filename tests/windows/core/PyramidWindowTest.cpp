// The pyramid window: the source list and its quota keys, Make File with its
// questions and reports, and the file it writes into the target tournament.
#include "windows/core/PyramidWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "support/FinishedTournament.h"
#include "support/FullDisk.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/InfoWindow.h"
#include "windows/core/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>

using namespace scv;

namespace {

// A finished tournament of three rounds in which everyone meets everyone and the lower number
// wins: P1 has three wins, P2 two, P3 one and P4 none. The order is free of ties, so a quota of 2
// can only mean P1 and P2.
FinishedTournament fourPlayers(const QString &name, int firstPin)
{
    FinishedTournament t(name, 3);
    for (int i = 0; i < 4; ++i) {
        // The number is padded to seven digits before it is completed: firstPin 1000 and i = 2
        // give "0001002".
        const QString seven = QString::number(firstPin + i).rightJustified(7, QLatin1Char('0'));
        // The tournament's name is part of each player's name, so a result such as "P1 Beta Cup"
        // tells which source the player came from.
        t.player(QStringLiteral("P%1").arg(i + 1), name, completeMembershipNumber(seven).toDouble());
    }
    t.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 0);
    t.match(2, 1, 3, 2, 0).match(2, 2, 4, 2, 0);
    t.match(3, 1, 4, 2, 0).match(3, 2, 3, 2, 0);
    return t;
}

struct Setup : SessionFixture
{
    // Writes the sources and the empty target TRGT, then opens the window on that folder. Names
    // must differ in their first four letters, since these become the code: "Alpha Open" is stored
    // as ALPH.
    explicit Setup(const QStringList &sources)
    {
        // The position in the list sets the first number, 1000 for the first source and 2000 for
        // the second, so no player occurs in two sources.
        for (const QString &name : sources)
            (void)fourPlayers(name, 1000 * (int(sources.indexOf(name)) + 1))
                .writeTo(folders.dataFolder(), name.left(4).toUpper());
        FinishedTournament target(QStringLiteral("Qualifier"), 3);
        // With no completed round the target is not offered as a source; the list shows two rows
        // while the folder holds three tournaments.
        target.completed(0);
        (void)target.writeTo(folders.dataFolder(), QStringLiteral("TRGT"));
        window = new PyramidWindow(mainWindow());
        window->show();
    }
    // This body runs before the SessionFixture base is destroyed, so the window goes while the
    // main window and session still exist.
    ~Setup() { delete window; }

    // A missing item and a blank one both read as an empty string, so callers cannot tell them
    // apart.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = window->sourceList()->item(row, column);
        return item ? item->text() : QString();
    }
    // Keys are sent straight to the source list, whichever widget has the focus.
    void keys(const QList<int> &keyList)
    {
        for (int key : keyList)
            QTest::keyClick(window->sourceList(), Qt::Key(key));
    }
    QString preg() const { return dataFile(QStringLiteral("TRGT"), QStringLiteral("preg.dat")); }

    PyramidWindow *window = nullptr;
};

} // namespace

class PyramidWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void quotasAreTypedDigitByDigit()
    {
        Setup s({QStringLiteral("Beta Cup"), QStringLiteral("Alpha Open")});
        QTableWidget *list = s.window->sourceList();
        QCOMPARE(list->rowCount(), 2);
        // Beta was written first, yet Alpha heads the list: the rows are sorted, and do not follow
        // the order of creation.
        QCOMPARE(s.cell(0, 0), QStringLiteral("ALPH"));
        QCOMPARE(s.cell(1, 1), QStringLiteral("Beta Cup"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->currentColumn(), int(PyramidWindow::QuotaColumn));

        // A quota holds three digits at most; the fourth key is dropped, so 1, 2, 3, 4 leaves 123.
        s.keys({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4});
        QCOMPARE(s.cell(0, 2), QStringLiteral("123"));
        // Backspace on the last digit leaves 0 rather than an empty cell.
        const QStringList afterBackspace{QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0")};
        for (const QString &expected : afterBackspace) {
            s.keys({Qt::Key_Backspace});
            QCOMPARE(s.cell(0, 2), expected);
        }
        // A digit typed on 0 replaces it, giving 7 and not 07, and a letter is ignored.
        s.keys({Qt::Key_7, Qt::Key_A});
        QCOMPARE(s.cell(0, 2), QStringLiteral("7"));
        // Unlike Backspace, Delete empties the cell.
        s.keys({Qt::Key_Delete});
        QCOMPARE(s.cell(0, 2), QString());
        // Return moves down to the next source's quota; on the last row it hands the focus to the
        // target code.
        s.keys({Qt::Key_Return, Qt::Key_2});
        QCOMPARE(s.cell(1, 2), QStringLiteral("2"));
        s.keys({Qt::Key_Return});
        QTRY_VERIFY(s.window->targetCode()->hasFocus());
        QVERIFY(s.prompter.verify());
    }

    void makeFileWritesTheQualifiersAndReports()
    {
        Setup s({QStringLiteral("Alpha Open"), QStringLiteral("Beta Cup")});
        // Quotas of 3 and 2 should give the five players that the report counts.
        s.keys({Qt::Key_3, Qt::Key_Return, Qt::Key_2, Qt::Key_Return});
        QTest::keyClicks(s.window->targetCode(), QStringLiteral("trgt"));
        // The answer must be scripted before the key, because the question is asked while the key
        // is being handled. The code is typed in small letters and still finds TRGT.
        s.prompter.expect(311);
        QTest::keyClick(s.window->targetCode(), Qt::Key_Return);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(s.prompter.shown().last().text, QStringLiteral("5 Players have been pre-registered"));
        QTableWidget *results = s.window->resultList();
        // One row for each qualifier: rows 0 to 2 come from Alpha, 3 and 4 from Beta. The first
        // column carries the source's name on its first row and its quota on the second.
        QCOMPARE(results->rowCount(), 5);
        QCOMPARE(results->item(0, 0)->text(), QStringLiteral("Alpha Open"));
        QCOMPARE(results->item(1, 0)->text(), QStringLiteral("3"));
        QCOMPARE(results->item(3, 1)->text(), QStringLiteral("P1 Beta Cup"));
        QVERIFY(QFile::exists(s.preg()));

        // Again: the file has content, so OK is asked for first; Cancel keeps it.
        const QByteArray before = [&] {
            QFile f(s.preg());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        s.prompter.expect(765, Prompter::Answer::Cancel);
        s.window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(s.prompter.verify());
        // Cancel is also the default, so pressing Enter by habit does not overwrite the file.
        QCOMPARE(s.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        QFile f(s.preg());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // The target's open marker left by a crash is no refusal; while another
    // copy of the program runs the organiser is asked, No the default.
    void theTargetsOpenMarkerAsksOnlyWhileAnotherCopyRuns()
    {
        // An answer of nullopt means that no question may come at all; written decides both
        // whether the report 311 is expected and whether the file must exist.
        struct Case
        {
            const char *name;
            bool otherCopy;
            std::optional<Prompter::Answer> answer;
            bool written;
        };
        const Case cases[] = {{"a leftover marker", false, std::nullopt, true},
                              {"open elsewhere, No", true, Prompter::Answer::No, false},
                              {"open elsewhere, Yes", true, Prompter::Answer::Yes, true}};
        for (const Case &c : cases) {
            qInfo() << c.name;
            Setup s({QStringLiteral("Alpha Open"), QStringLiteral("Beta Cup")});
            s.mainWindow().setSession(&s.session);
            // Replaces the check for other running copies, so the result does not depend on what
            // else runs on the machine.
            s.session.setOtherInstanceRunning([&c] { return c.otherCopy; });
            // An empty file is enough: the marker counts by being there.
            QFile marker(s.dataFile(QStringLiteral("TRGT"), QStringLiteral("act.dat")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.close();
            s.keys({Qt::Key_3, Qt::Key_Return, Qt::Key_2, Qt::Key_Return});
            QTest::keyClicks(s.window->targetCode(), QStringLiteral("trgt"));
            if (c.answer)
                s.prompter.expect(1039, *c.answer);
            if (c.written)
                s.prompter.expect(311);
            QTest::keyClick(s.window->targetCode(), Qt::Key_Return);
            QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
            if (c.answer) {
                const MessageCatalogue &texts = s.mainWindow().catalogue();
                // In the Yes case the report 311 follows the question, so the question is the
                // first message shown, not the last.
                QCOMPARE(s.prompter.shown().constFirst().text,
                         texts.message(1039) + QStringLiteral("Qualifier TRGT") + texts.message(1040));
                QCOMPARE(s.prompter.shown().constFirst().defaultAnswer, std::optional(Prompter::Answer::No));
            }
            QCOMPARE(QFile::exists(s.preg()), c.written);
        }
    }

    void refusalsExplainThemselves()
    {
        Setup s({QStringLiteral("Alpha Open")});
        QPushButton *make = s.window->findChild<QPushButton *>(QStringLiteral("Command1"));
        // A code of other than four characters only beeps.
        QTest::keyClicks(s.window->targetCode(), QStringLiteral("TRG"));
        make->click();
        // beeps() is a running total, so the next refusal is checked against 2.
        QCOMPARE(s.prompter.beeps(), 1);
        // One selectable tournament: message 53.
        s.window->targetCode()->setText(QStringLiteral("TRGT"));
        s.keys({Qt::Key_5});
        s.prompter.expect(53);
        make->click();
        QCOMPARE(s.prompter.beeps(), 2);
        // A target that is no tournament of the folder.
        s.window->targetCode()->setText(QStringLiteral("NONE"));
        // The folder still has a single source, yet this expects message 0 and not 53: the target
        // is checked before the number of sources. The wording is checked separately below.
        s.prompter.expect(0);
        make->click();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(s.prompter.shown().last().text.contains(QStringLiteral("NONEfast.dat")));
        // None of the three refusals may leave a file behind.
        QVERIFY(!QFile::exists(s.preg()));

        s.window->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        QVERIFY(s.mainWindow().infoWindow()->text().startsWith(QStringLiteral("This makes a file of pre-registered")));
    }

    // The disk refuses the target's pre-registrations: the reason, that the
    // file was not made and that the target's pre-registrations are as they
    // were; the file is not there.
    void aRefusedFileSaysItWasNotMade()
    {
        Setup s({QStringLiteral("Alpha Open"), QStringLiteral("Beta Cup")});
        s.keys({Qt::Key_3, Qt::Key_Return, Qt::Key_2, Qt::Key_Return});
        QTest::keyClicks(s.window->targetCode(), QStringLiteral("trgt"));
        s.prompter.expect(0);
        {
            // The simulated full disk covers only the key press; the inner block ends it before
            // the checks run.
            const FullDiskFor full(QStringLiteral("preg"));
            QTest::keyClick(s.window->targetCode(), Qt::Key_Return);
        }
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
        // A single message means that the success report did not follow the refusal.
        QCOMPARE(s.prompter.shown().size(), 1);
        QCOMPARE(s.prompter.shown().last().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rThe file was not made. The pre-registrations of that "
                                                          "tournament have not been changed."));
        QVERIFY(!QFile::exists(s.preg()));
    }

    // A source chosen in the list that Clean-up removed beside the window:
    // Make File names it and writes nothing, the list follows the folder with
    // the quotas typed for the sources left, and Make File then makes the
    // pyramid from them. Before, it qualified from the others and blamed
    // duplicates.
    void aSourceRemovedBesideIsNamedAndTheListFollowsTheFolder()
    {
        Setup s({QStringLiteral("Alpha Open"), QStringLiteral("Beta Cup"), QStringLiteral("Gamma Cup")});
        s.keys({Qt::Key_3, Qt::Key_Return, Qt::Key_2, Qt::Key_Return, Qt::Key_2, Qt::Key_Return});
        QTest::keyClicks(s.window->targetCode(), QStringLiteral("trgt"));
        // All files of Beta go after its quota was typed, so the window still lists a tournament
        // that the folder no longer has.
        QDir dir(s.folders.dataFolder());
        for (const QString &name : dir.entryList({QStringLiteral("BETA*")}, QDir::Files))
            QVERIFY(dir.remove(name));

        s.prompter.expect(0);
        QTest::keyClick(s.window->targetCode(), Qt::Key_Return);
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
        QVERIFY(s.prompter.shown().last().text.contains(QStringLiteral("Beta Cup (BETA)")));
        // What happened, and not duplicates among the sources.
        QVERIFY(s.prompter.shown().last().text.contains(QStringLiteral("another window removed or changed it")));
        // Leaving out the first letter matches the word with a capital or a small one.
        QVERIFY(!s.prompter.shown().last().text.contains(QStringLiteral("uplicate")));
        QVERIFY(!QFile::exists(s.preg()));
        // Gamma moves up from the third row to the second, and Alpha keeps its quota of 3.
        QCOMPARE(s.window->sourceList()->rowCount(), 2);
        QCOMPARE(s.cell(0, 0), QStringLiteral("ALPH"));
        QCOMPARE(s.cell(0, 2), QStringLiteral("3"));
        QCOMPARE(s.cell(1, 0), QStringLiteral("GAMM"));
        QCOMPARE(s.cell(1, 2), QStringLiteral("2"));
        // The target code survives the refusal, so the second attempt needs only the button.
        QCOMPARE(s.window->targetCode()->text(), QStringLiteral("trgt"));

        // Alpha's 3 and Gamma's 2 make up the five players this time.
        s.prompter.expect(311);
        s.window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(s.prompter.shown().last().text, QStringLiteral("5 Players have been pre-registered"));
    }

    void anEmptyFolderSaysSo()
    {
        // The folder still contains TRGT, but a tournament without completed rounds is not
        // selectable, so a placeholder row appears.
        Setup s({});
        QCOMPARE(s.window->sourceList()->rowCount(), 1);
        QCOMPARE(s.cell(0, 1), QStringLiteral("No selectable tournaments"));
        // The placeholder row takes no quota: the digit leaves its cell empty.
        s.keys({Qt::Key_5});
        QCOMPARE(s.cell(0, 2), QString());
    }
};

SCV_WINDOW_TEST_MAIN(PyramidWindowTest)
#include "PyramidWindowTest.moc"
