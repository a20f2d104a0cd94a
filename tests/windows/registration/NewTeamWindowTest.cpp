// The new-team form of the team management window typed into key by key, as
// the organiser types: what its Pre Register and Enroll store, and what they
// refuse in words, keeping the typing and the keyboard where it is to be
// corrected.

#include "TeamWindowFixture.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace scv;

namespace {

// A sanctioned event of teams of two before round 1, no team yet.
struct Fixture : test::TeamWindowFixture
{
    Fixture() : TeamWindowFixture(MessageCatalogue::English, "NEWT", "New Teams Cup", 2, 1) { openWindow(); }
    QWidget *form() const { return window->findChild<QWidget *>(QStringLiteral("frmTeamN")); }
    QLineEdit *box(const char *name) const { return form()->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // Types text into the box by keys, over what it held.
    void type(const char *name, const QString &text) const
    {
        QLineEdit *edit = box(name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    void press(const char *button) const { click(form()->findChild<QPushButton *>(QString::fromLatin1(button))); }
    void openForm() const { click(window->findChild<QPushButton *>(QStringLiteral("Command16"))); }
};

struct Typed
{
    const char *box;
    const char *text;
};

// The boxes as typed in that order; the team name first.
const QList<Typed> &typedTeam()
{
    static const QList<Typed> typed{{"Text1", "Elm Trees"}, {"Text2", "no"},  {"Text6", "Ann"},    {"Text7", "Alder"},
                                    {"Text5", "1"},         {"Text9", "Ben"}, {"Text10", "Birch"}, {"Text8", "1"}};
    return typed;
}

} // namespace

class NewTeamWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Pre Register and Enroll with the team name left empty store nothing:
    // the refusal names the box, the typing stays, the keyboard is in the
    // team name box; the name typed there, the same button stores the team.
    void anEmptyTeamNameIsRefusedInWords_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enrolls");
        QTest::newRow("Pre Register") << QStringLiteral("Command3") << false;
        QTest::newRow("Enroll") << QStringLiteral("Command4") << true;
    }
    void anEmptyTeamNameIsRefusedInWords()
    {
        QFETCH(QString, button);
        QFETCH(bool, enrolls);
        Fixture f;
        f.openForm();
        QVERIFY(f.form() != nullptr);
        for (const Typed &t : typedTeam())
            f.type(t.box, QString::fromLatin1(t.text));
        f.type("Text1", QString());
        f.prompter.expect(1725);
        f.press(button.toLatin1().constData());
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(u'\n')));
        QVERIFY(f.prompter.shown().constLast().text.contains(QStringLiteral("name of the new team")));
        QVERIFY(f.form() != nullptr && f.form()->isVisible());
        QCOMPARE(f.form()->focusWidget(), f.box("Text1"));
        for (const Typed &t : typedTeam()) {
            if (qstrcmp(t.box, "Text1") != 0)
                QVERIFY2(f.box(t.box)->text() == QString::fromLatin1(t.text), t.box);
        }
        TournamentData saved = f.reopened();
        QCOMPARE(saved.teamCount(), 0);
        QCOMPARE(saved.preRegisteredTeams.count(), 0);

        f.type("Text1", QStringLiteral("Elm Trees"));
        f.press(button.toLatin1().constData());
        QTRY_VERIFY(f.form() == nullptr);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(u'\n')));
        saved = f.reopened();
        QCOMPARE(saved.teamCount(), enrolls ? 1 : 0);
        QCOMPARE(saved.preRegisteredTeams.count(), enrolls ? 0 : 1);
        QCOMPARE(enrolls ? saved.teams[1].name : saved.preRegisteredTeams[1].name, QStringLiteral("Elm Trees"));
    }

    // A membership number 1 (the member gets a substitute number) typed after
    // the member's names leaves the names typed: the team is enrolled with
    // them, and no refusal speaks of a first name that was typed.
    void aNumberTypedAfterTheNamesKeepsThem()
    {
        Fixture f;
        f.openForm();
        for (const Typed &t : typedTeam())
            f.type(t.box, QString::fromLatin1(t.text));
        QCOMPARE(f.box("Text6")->text(), QStringLiteral("Ann"));
        QCOMPARE(f.box("Text10")->text(), QStringLiteral("Birch"));
        f.press("Command4");
        QTRY_VERIFY(f.form() == nullptr);
        QVERIFY2(f.prompter.verify(), qPrintable(f.prompter.problems().join(u'\n')));
        const TournamentData saved = f.reopened();
        QCOMPARE(saved.teamCount(), 1);
        QCOMPARE(saved.players[saved.teams[1].seatA].firstName, QStringLiteral("Ann"));
        QCOMPARE(saved.players[saved.teams[1].seatB].lastName, QStringLiteral("Birch"));
    }
};

SCV_WINDOW_TEST_MAIN(NewTeamWindowTest)
#include "NewTeamWindowTest.moc"
