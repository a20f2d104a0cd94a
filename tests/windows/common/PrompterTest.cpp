// The real dialogs of the prompter where they add to what the user chose: a
// file name saved without an extension takes the filter's, and a button's
// caption titles a dialog without its access key.

#include "windows/common/Prompter.h"

#include "support/WindowTest.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace scv;

class PrompterTest : public QObject
{
    Q_OBJECT

private slots:
    void aSavedNameTakesTheExtensionOfItsFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString textFiles = QStringLiteral("Text files (*.txt);;All files (*)");
        QTest::newRow("no extension") << textFiles << QStringLiteral("players") << QStringLiteral("players.txt");
        QTest::newRow("own extension kept")
            << textFiles << QStringLiteral("players.lst") << QStringLiteral("players.lst");
        QTest::newRow("any name") << QStringLiteral("All files (*)") << QStringLiteral("players")
                                  << QStringLiteral("players");
    }

    void aSavedNameTakesTheExtensionOfItsFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        QtPrompter prompter;
        bool answered = false;
        // The dialog is modal: the name is typed into it once it shows.
        QTimer typist;
        typist.setInterval(10);
        connect(&typist, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            typist.stop();
            // Typed into the name box, as the organiser does (selectFile
            // leaves the box alone once it has the focus).
            auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (nameBox != nullptr)
                nameBox->setText(typed);
            static_cast<QDialog *>(dialog)->accept(); // the file dialog's own accept, as OK
            answered = nameBox != nullptr && !dialog->isVisible();
            if (dialog->isVisible())
                dialog->reject(); // a name the dialog did not take fails the test, never hangs it
        });
        typist.start();
        const QString path = prompter.saveFileName(QStringLiteral("Save"), folder.path(), filter);
        QVERIFY(answered);
        QCOMPARE(path, QDir(folder.path()).filePath(saved));
    }

    void dialogTitlesLoseTheAccessKey()
    {
        QCOMPARE(withoutAccessKey(QStringLiteral("ZRL pin.&mdb")), QStringLiteral("ZRL pin.mdb"));
        QCOMPARE(withoutAccessKey(QStringLiteral("ZRL pin.mdb(&M)")), QStringLiteral("ZRL pin.mdb"));
        QCOMPARE(withoutAccessKey(QStringLiteral("Print && Save")), QStringLiteral("Print & Save"));
    }
};

SCV_WINDOW_TEST_MAIN(PrompterTest)
#include "PrompterTest.moc"
