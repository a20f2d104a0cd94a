// The walk over the values a window fills from the records rather than from
// the organiser (FilledValueWalk): every box, tick and list declared there is
// shown, the record it was filled from is changed in another window, and the
// window's work is applied every way it can be, untouched and touched. The
// record stays as the other window left it unless the organiser changed that
// very value, and nothing lands on another record. Every window the assembly
// registers is declared, with its filled values or as laying none, so that a
// window added later fails here until it joins the walk.

#include "support/WalkRegistry.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/FilledValueScenes.h"

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

class FilledValueWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowIsDeclared()
    {
        ListingProgram program(QStringLiteral("standings"));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        QStringList forms = registeredWindows(program);
        for (const WalkWindow &window : walkedWindows()) {
            if (window.form != nullptr && !forms.contains(QString::fromLatin1(window.form)))
                forms << QString::fromLatin1(window.form);
        }
        const QStringList undeclared = undeclaredFillingWindows(forms);
        QVERIFY2(undeclared.isEmpty(),
                 qPrintable(QStringLiteral("windows declaring neither the values they fill nor that they lay none: ") +
                            undeclared.join(u", ")));
    }

    void aFilledValueFollowsTheRecords_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<int>("way");
        for (const FilledValue &value : filledValues()) {
            for (const BesideChange change : value.changes) {
                for (const bool touched : {false, true}) {
                    for (const Applied way : value.ways) {
                        QTest::addRow("%s %s, %s, %s, %s", value.form, value.box, nameOf(change),
                                      touched ? "touched" : "untouched", nameOf(way))
                            << QString::fromLatin1(value.form) << QString::fromLatin1(value.box) << int(change)
                            << touched << int(way);
                    }
                }
            }
        }
    }
    void aFilledValueFollowsTheRecords()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(int, change);
        QFETCH(bool, touched);
        QFETCH(int, way);
        const auto beside = BesideChange(change);
        if (box == QLatin1String("Check2") || box == QLatin1String("Check5")) {
            walkDropBox(form, box, beside, touched, Applied(way));
        } else if (form == QLatin1String("frmResult") && box == QLatin1String("Text2")) {
            walkTableNumber(touched);
        } else if (form == QLatin1String("frmWarn") && box == QLatin1String("Text2")) {
            walkPenaltyJudge(touched);
        } else {
            QFAIL(qPrintable(QStringLiteral("no scene walks %1 %2").arg(form, box)));
        }
    }
};

SCV_WINDOW_TEST_MAIN(FilledValueWalkTest)
#include "FilledValueWalkTest.moc"
