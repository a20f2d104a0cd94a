#include "listings/OutstandingTables.h"

#include "catalogue/MessageCatalogue.h"
#include "listings/ListingFormat.h"

namespace scv::OutstandingTables {

namespace {

constexpr int NumbersPerLine = 16;

// The lines of one copy of the list (each line followed by an empty line);
// stops once count reaches linesPerPage. count grows by 2 a line.
QStringList list(const QList<int> &tables, int linesPerPage, int &count)
{
    QStringList lines;
    QString line = QStringLiteral("  ");
    int onLine = 0;
    for (int table : tables) {
        if (count >= linesPerPage)
            return lines;
        line += ListingFormat::right(table, 3) + QLatin1Char(' ');
        if (++onLine == NumbersPerLine) {
            lines << line << QString();
            count += 2;
            line = QStringLiteral("  ");
            onLine = 0;
        }
    }
    if (onLine > 0 && count < linesPerPage) {
        lines << line << QString();
        count += 2;
    }
    return lines;
}

} // namespace

QStringList page(const QList<int> &tables, const Settings &settings, const MessageCatalogue &catalogue)
{
    const QString heading = QStringLiteral("    ") + catalogue.message(1692) + QLatin1Char(' ') +
                            catalogue.message(41) + QString::number(settings.round) + QLatin1Char(' ') +
                            settings.dateTimeText;
    QStringList lines{QString(), settings.versionText + QStringLiteral("  ") + settings.tournamentName, QString(),
                      heading, QString()};
    int count = 5;
    lines += list(tables, settings.linesPerPage, count);
    const int height = count - 2;
    const int lpp = settings.linesPerPage;
    // Copies fill the page while a whole one fits.
    while (height > 0 && count < lpp - 4 && lpp - count >= height) {
        lines << QString() << heading << QString();
        count += 3;
        lines += list(tables, lpp, count);
    }
    return lines;
}

} // namespace scv::OutstandingTables
