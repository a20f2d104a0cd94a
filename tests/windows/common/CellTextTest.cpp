// Japanese lines on paper: drawn in the organiser's Latin fixed-pitch font,
// whose kanji come from a fallback font of another width, the columns after
// a Japanese name still stand where the printout put them.

#include "platform/CellText.h"

#include "platform/FontSupport.h"
#include "support/WindowTest.h"

#include <QImage>
#include <QPainter>

using namespace scv;
using namespace Qt::StringLiterals;

namespace {

// The rightmost column of a dark pixel in rows top..bottom; -1 when none.
int rightmostInk(const QImage &image, int top, int bottom)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

class CellTextTest : public QObject
{
    Q_OBJECT

private slots:
    void aBarAfterAJapaneseNameStandsUnderTheBarAfterNineBlanks_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("Latin fixed-pitch font, kanji from a fallback") << QStringLiteral("Liberation Mono");
        QTest::newRow("Japanese fixed-pitch font") << QString();
    }
    void aBarAfterAJapaneseNameStandsUnderTheBarAfterNineBlanks()
    {
        QFETCH(QString, family);
        const JapaneseFontProbe probe = FontSupport::probeJapaneseFonts(QLocale(QLocale::Japanese, QLocale::Japan));
        if (probe.fixedFamily.isEmpty())
            QSKIP("no Japanese font installed");
        QFont font(family.isEmpty() ? probe.fixedFamily : family);
        font.setPixelSize(24);
        QImage image(600, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double cell = CellText::cellWidth(font, &image);
        const QString lines[] = {u"鈴木 一郎|"_s, u"         |"_s, u"ｶﾀｶﾅ 全角|"_s};
        double drawn[3] = {};
        for (int i = 0; i < 3; ++i)
            drawn[i] = CellText::draw(painter, QPointF(10, 30 + 30 * i), lines[i], cell);
        painter.end();

        QVERIFY(cell > 0);
        QCOMPARE(qRound(drawn[0]), qRound(10 * cell));
        // The bars, above each baseline: the same column on every line.
        const int blanks = rightmostInk(image, 40, 60);
        QVERIFY(blanks > 10 + 8 * cell);
        for (const int top : {10, 70}) {
            const int bar = rightmostInk(image, top, top + 20);
            QVERIFY2(qAbs(bar - blanks) <= 1, qPrintable(u"%1 against %2"_s.arg(bar).arg(blanks)));
        }
    }
};

SCV_WINDOW_TEST_MAIN(CellTextTest)
#include "CellTextTest.moc"
