// A Swiss round on a machine where no printer is installed: every printout,
// the lists and the result slips included, goes to a PDF file the organiser
// names, starting in the documents folder; cancelling the file dialog prints
// nothing and says nothing; a file that cannot be written is named with the
// reason, and no printer is asked for.
// Accepting the font dialog as it opens gives a fixed-pitch font, so the
// columns of the PDF line up.

#include "TournamentDay.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

using namespace scv;
using namespace scv::endtoend;

namespace {

// The standard output of a poppler tool run on a PDF file; empty on failure.
QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// A word of a PDF page as pdftotext places it, in points.
struct Word
{
    int page = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    QString text;
};

// The words of the PDF with their boxes, in the order the file holds them.
QList<Word> pdfWords(const QString &pdf)
{
    const QString html =
        popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> words;
    int page = -1;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append(
            {page, m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(), m.captured(4)});
    }
    return words;
}

// The lines of words, top to bottom, each left to right: words whose tops
// lie within a point of each other.
QList<QList<Word>> pdfLines(const QString &pdf)
{
    QList<Word> words = pdfWords(pdf);
    std::stable_sort(words.begin(), words.end(), [](const Word &a, const Word &b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.top - b.top) > 1)
            return a.top < b.top;
        return a.left < b.left;
    });
    QList<QList<Word>> lines;
    for (const Word &word : words) {
        if (lines.isEmpty() || lines.last().first().page != word.page ||
            std::abs(lines.last().first().top - word.top) > 1)
            lines.append(QList<Word>());
        lines.last().append(word);
    }
    return lines;
}

// The index of a line's word with that text (its n-th occurrence); -1 when none.
qsizetype indexOfWord(const QList<Word> &line, const QString &text, int occurrence = 1)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i].text == text && --occurrence == 0)
            return i;
    }
    return -1;
}

// The word itself; null when none.
const Word *wordOf(const QList<Word> &line, const QString &text, int occurrence = 1)
{
    const qsizetype i = indexOfWord(line, text, occurrence);
    return i < 0 ? nullptr : &line[i];
}

QString lineText(const QList<Word> &line)
{
    QStringList texts;
    for (const Word &word : line)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

// The font names the PDF embeds (the first column of pdffonts, past its two
// heading lines), without their subset tags.
QStringList embeddedFonts(const QString &pdf)
{
    QStringList names;
    const QStringList rows = popplerOutput(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QString name = rows[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            names << name.section(QLatin1Char('+'), -1);
    }
    return names;
}

// Every font of the PDF is a face of family (its name without blanks).
void checkFonts(const QString &pdf, const QString &family)
{
    const QStringList fonts = embeddedFonts(pdf);
    QVERIFY2(!fonts.isEmpty(), qPrintable(pdf));
    for (const QString &font : fonts)
        QVERIFY2(font.startsWith(QString(family).remove(QLatin1Char(' '))), qPrintable(fonts.join(QLatin1Char(','))));
}

// With SCV_SCREENSHOTS naming a folder, keeps a copy of the PDF there to look at.
void keep(const QString &pdf)
{
    const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS");
    if (!folder.isEmpty())
        QFile::copy(pdf, QDir(folder).filePath(QFileInfo(pdf).fileName()));
}

constexpr double Tolerance = 0.5; // points

} // namespace

// Print > Pairings by Table (F8) for the round the picker offers.
void printPairings(Day &day)
{
    day.trigger("print_program1");
    QWidget *picker = day.shown("frmWR");
    QVERIFY(picker != nullptr);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
}

class NoPrinterDayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
            QFAIL("pdftotext and pdffonts (poppler-utils) are needed: scripts/install-deps.sh installs them");
    }

    void everyPrintoutGoesToANamedPdfInAFixedPitchFont()
    {
        Day day(34, QLocale::c(), Day::Printing::NoPrinterInstalled);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Printless Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        const QStringList first = {
            QStringLiteral("Al"), QStringLiteral("Bartholomew"), QStringLiteral("Cy"), QStringLiteral("Dagmar"),
            QStringLiteral("Ed"), QStringLiteral("Wilhelmina"),  QStringLiteral("Ib"), QStringLiteral("Maximilian")};
        for (int i = 0; i < first.size(); ++i)
            day.enroll(*players, member(70 + i), first[i], i % 2 ? QStringLiteral("Iverson") : QStringLiteral("Wu"));
        SCV_STEP_DONE(day, "enroll");
        QTest::keyClick(players, Qt::Key_Escape);
        SCV_DO(day.pair(1));

        const QDir out(day.folders.root());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

        // Pairings by table: the font dialog opens at a fixed-pitch family, the
        // file dialog in the documents folder; a name without ".pdf" gets it.
        day.prompter.expectFontAccepted().expectFile(out.filePath(QStringLiteral("pairings")));
        SCV_DO(printPairings(day));
        QCOMPARE(day.prompter.fontPresets().size(), 1);
        const QFont preset = day.prompter.fontPresets().first();
        QVERIFY2(QFontInfo(preset).fixedPitch(), qPrintable(preset.family()));
        QCOMPARE(QFontInfo(preset).family(), preset.family()); // a family the dialog lists
        QCOMPARE(preset.pointSize(), 12);
        QCOMPARE(day.prompter.saveFolders(), QStringList{QDir(documents).exists() ? documents : QDir::homePath()});
        SCV_STEP_DONE(day, "print the pairings");
        const QString pairings = out.filePath(QStringLiteral("pairings.pdf"));
        QVERIFY(QFileInfo::exists(pairings));
        keep(pairings);
        const QString family = QFontInfo(preset).family();
        SCV_DO(checkFonts(pairings, family));
        // The tables' lines: the dash between the players and the second
        // player stand in one column, under the heading "Player 2".
        const QList<QList<Word>> byTable = pdfLines(pairings);
        const Word *heading = nullptr;
        int rows = 0;
        for (const QList<Word> &line : byTable) {
            if (const Word *second = wordOf(line, QStringLiteral("Player"), 2); second && !heading)
                heading = second;
            const qsizetype dash = indexOfWord(line, QStringLiteral("-"));
            if (heading == nullptr || dash < 0 || dash + 1 >= line.size())
                continue;
            ++rows;
            const Word &name = line[dash + 1];
            QVERIFY2(std::abs(name.left - heading->left) < Tolerance, qPrintable(lineText(line)));
        }
        QCOMPARE(rows, 4);

        // The result slips, with bar codes: the boxes stand under their
        // headings Wins and Draws, and the judge's line ends before the
        // result whose bar code follows it on the next line.
        day.trigger("pmnu_ses");
        QWidget *slips = day.shown("frmREF");
        QVERIFY(slips != nullptr);
        slips->findChild<QCheckBox *>(QStringLiteral("Check6"))->setChecked(true);
        day.prompter.expectFontAccepted().expectFile(out.filePath(QStringLiteral("slips.pdf")));
        QTest::mouseClick(slips->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(day.prompter.fontPresets().size(), 1); // the slips always ask
        QCOMPARE(day.prompter.fontPresets().first().family(), family);
        SCV_STEP_DONE(day, "print the slips");
        const QString slipFile = out.filePath(QStringLiteral("slips.pdf"));
        keep(slipFile);
        SCV_DO(checkFonts(slipFile, family));
        const QList<QList<Word>> slipLines = pdfLines(slipFile);
        int slipCount = 0;
        for (qsizetype i = 0; i + 5 < slipLines.size(); ++i) {
            const Word *wins = wordOf(slipLines[i], QStringLiteral("Wins"));
            if (wins == nullptr)
                continue;
            ++slipCount;
            const Word *draws = wordOf(slipLines[i], QStringLiteral("Draws"));
            const Word *winsBox = wordOf(slipLines[i + 1], QStringLiteral("______"));
            const Word *drawsBox = wordOf(slipLines[i + 2], QStringLiteral("_____"));
            const Word *judgeLine = wordOf(slipLines[i + 4], QStringLiteral("________________"), 3);
            const Word *judge = wordOf(slipLines[i + 5], QStringLiteral("Judge"));
            const Word *lost = wordOf(slipLines[i + 5], QStringLiteral("0-2"));
            QVERIFY(draws && winsBox && drawsBox && judgeLine && judge && lost);
            QVERIFY2(std::abs(winsBox->right - wins->right) < Tolerance, qPrintable(lineText(slipLines[i + 1])));
            QVERIFY2(std::abs(drawsBox->left - draws->left) < Tolerance, qPrintable(lineText(slipLines[i + 2])));
            QVERIFY2(std::abs(drawsBox->right - draws->right) < Tolerance, qPrintable(lineText(slipLines[i + 2])));
            QVERIFY2(std::abs(judge->left - judgeLine->left) < Tolerance, qPrintable(lineText(slipLines[i + 5])));
            QVERIFY2(judgeLine->right < lost->left, qPrintable(lineText(slipLines[i + 5])));
        }
        QCOMPARE(slipCount, 4);

        // Cancelling the file dialog prints nothing and says nothing.
        const QStringList before = out.entryList(QDir::Files);
        day.prompter.expectFile(QString()); // the font chosen first is kept
        SCV_DO(printPairings(day));
        SCV_STEP_DONE(day, "cancel the file dialog");
        QCOMPARE(out.entryList(QDir::Files), before);

        // A file that cannot be written: the file and the reason, no printer, nothing printed.
        const QString nowhere = out.filePath(QStringLiteral("gone/pairings.pdf"));
        day.prompter.expectFile(nowhere).expect(0);
        SCV_DO(printPairings(day));
        const ScriptedPrompter::Shown refusal = day.prompter.shown().last();
        SCV_STEP_DONE(day, "a file that cannot be written");
        QVERIFY2(refusal.text.startsWith(QStringLiteral("This PDF file cannot be written; nothing has been printed.")),
                 qPrintable(refusal.text));
        QVERIFY2(refusal.text.contains(QDir::toNativeSeparators(nowhere)), qPrintable(refusal.text));
        QVERIFY2(!refusal.text.contains(QStringLiteral("default printer")), qPrintable(refusal.text));
        QCOMPARE(refusal.title, day.main().catalogue().message(665));
        QCOMPARE(refusal.icon, Prompter::Icon::Exclamation);
        QVERIFY(!QFileInfo::exists(nowhere));
    }
};

SCV_WINDOW_TEST_MAIN(NoPrinterDayTest)
#include "NoPrinterDayTest.moc"
