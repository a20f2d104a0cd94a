// Organiser input that comes while a listing is being made. The listing lets
// the windows repaint on its way, but a click the window system queued
// meanwhile is not run inside the listing's action: it waits, and runs once
// the listing's action has returned, as an action of its own.
#include "ListingProgram.h"

#include <QPushButton>
#include <qpa/qwindowsysteminterface.h>

using namespace scv;
using scv::test::ListingProgram;

namespace {

// Queues a left click on widget's middle as the window system delivers one:
// it waits in the window system's queue until events are processed.
void queueClick(QWidget &widget)
{
    QWindow *window = widget.window()->windowHandle();
    const QPointF local = widget.mapTo(widget.window(), widget.rect().center());
    const QPointF global = widget.mapToGlobal(widget.rect().center());
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

} // namespace

class ListingInputTest : public QObject
{
    Q_OBJECT

private slots:
    void aClickQueuedWhileAListingRunsRunsAfterIt()
    {
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        // A button of another window, clicked while the listing is being made.
        QPushButton other(QStringLiteral("Another window"));
        int clicks = 0;
        bool listingShownAtClick = false;
        QObject::connect(&other, &QPushButton::clicked, [&] {
            ++clicks;
            listingShownAtClick = p.child(QStringLiteral("frmM1")) != nullptr;
        });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        p.run("vis_program1");
        QWidget *picker = p.child(QStringLiteral("frmWR"));
        QVERIFY(picker);
        queueClick(other);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(p.child(QStringLiteral("frmM1")));
        QCOMPARE(clicks, 0);

        // Not lost: it runs once the program turns to its events again.
        QTRY_COMPARE(clicks, 1);
        QVERIFY(listingShownAtClick);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }
};

SCV_WINDOW_TEST_MAIN(ListingInputTest)
#include "ListingInputTest.moc"
