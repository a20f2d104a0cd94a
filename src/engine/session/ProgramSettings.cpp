/*
 * Reads and writes two small files of comma-separated values in the program folder. Reading goes
 * from readLines() through splitValues() to toSetting(), and writing goes through formatSetting(),
 * which restores the quotes that splitValues() strips. The context's program folder, codec and
 * japaneseSystem must be set before readLocalSettings() is called, since it relies on all three.
 */
#include "session/ProgramSettings.h"

#include "files/AtomicFileWriter.h"
#include "session/ProgramContext.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cmath>
#include <optional>

namespace scv {

Q_LOGGING_CATEGORY(lcSettings, "scv.settings")

namespace {

struct LineValue
{
    QString text;
    bool quoted = false;
};

// The values of one line of the comma-separated convention: quoted texts end
// at their closing quote, bare values at the next comma; blanks before a value
// are skipped and blanks after a bare value dropped.
QList<LineValue> splitValues(const QString &line)
{
    // The line "a,b", 5 gives two values: the quoted text a,b, whose comma does not split it, and
    // the bare 5.
    QList<LineValue> values;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    if (line.trimmed().isEmpty())
        return values;
    // The bound includes size so that a line ending in a comma yields a last empty value: 1, gives
    // 1 and an empty text.
    while (pos <= size) {
        while (pos < size && line.at(pos) == QLatin1Char(' '))
            ++pos;
        LineValue value;
        if (pos < size && line.at(pos) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
            // A text without a closing quote runs to the end of the line.
            const qsizetype end = close < 0 ? size : close;
            value.text = line.mid(pos + 1, end - pos - 1);
            value.quoted = true;
            pos = close < 0 ? size : close + 1;
            // Whatever stands between the closing quote and the next comma is dropped. Without a
            // further comma, pos goes to size + 1, because stopping at size would add an empty
            // value.
            const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
            pos = comma < 0 ? size + 1 : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
            const qsizetype end = comma < 0 ? size : comma;
            value.text = line.mid(pos, end - pos).trimmed();
            pos = end + 1;
        }
        values.append(value);
    }
    return values;
}

std::optional<double> bareNumber(const LineValue &value)
{
    // A quoted "2" is a text, not a number, so it is not accepted as the stored language either.
    if (value.quoted)
        return std::nullopt;
    bool ok = false;
    const double number = value.text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

SettingValue toSetting(const LineValue &value)
{
    // A bare value that is not a number, such as abc, becomes a text and is written in quotes at
    // the next save.
    return SettingValue{value.text, bareNumber(value).has_value()};
}

QString formatSetting(const SettingValue &value)
{
    if (value.isNumber)
        return value.text;
    return QLatin1Char('"') + value.text + QLatin1Char('"');
}

std::optional<QStringList> readLines(const QString &path, const TextCodec &codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = codec.decode(file.readAll());
    // The pairs are replaced first; otherwise each CR LF would turn into two line breaks and shift
    // every later line. An empty file still gives one empty line, so only a file that cannot be
    // opened returns nullopt.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

} // namespace

QString ProgramSettings::settingsFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("qpn_k"));
}

QString ProgramSettings::dataFolderFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("qpndir"));
}

QString ProgramSettings::defaultDataFolder(const QString &programFolder)
{
    // cleanPath() drops a trailing separator except at the root, which withSeparator() then leaves
    // as it is.
    return withSeparator(QDir::cleanPath(programFolder));
}

void ProgramSettings::readLocalSettings(ProgramContext &context)
{
    const std::optional<QStringList> lines = readLines(settingsFile(context.programFolder), context.codec);
    const auto giveUp = [&context] { context.language = 1; };
    if (!lines || lines->isEmpty()) {
        giveUp();
        return;
    }
    const QList<LineValue> first = splitValues(lines->at(0));
    const std::optional<double> stored = first.isEmpty() ? std::nullopt : bareNumber(first.first());
    if (!stored) {
        giveUp();
        return;
    }
    // Kept on purpose: the stored value is rounded as the file's number form
    // allows, half to even, and anything but 2 means English.
    const double rounded = std::nearbyint(*stored);
    // With half to even, 1.5 and 2.5 both become 2 and select Japanese, while 1.4 and 3 select
    // English.
    context.language = rounded == 2.0 ? 2 : 1;
    if (context.japaneseSystem)
        context.language = 2;

    const QList<LineValue> second = lines->size() > 1 ? splitValues(lines->at(1)) : QList<LineValue>{};
    // A second line with fewer than two values sets the language back to 1, even where
    // japaneseSystem has just made it 2.
    if (second.size() < 2) {
        giveUp();
        return;
    }
    context.localSettings.at(1, 1) = toSetting(second.at(0));
    context.localSettings.at(2, 1) = toSetting(second.at(1));
    for (int pair = 2; pair <= LocalSettings::PairCount; ++pair) {
        // Lines are indexed from 0, so pair 2 is at index 2, the third line, after the language
        // and pair 1.
        const qsizetype line = pair; // pair i sits on line i + 1
        if (line >= lines->size())
            break;
        const QList<LineValue> values = splitValues(lines->at(line));
        // A short line skips only its own pair; the pairs after it are still read.
        if (values.size() < 2)
            continue;
        context.localSettings.at(1, pair) = toSetting(values.at(0));
        context.localSettings.at(2, pair) = toSetting(values.at(1));
    }
}

Status ProgramSettings::saveLocalSettings(const ProgramContext &context)
{
    const LocalSettings &settings = context.localSettings;
    QStringList lines;
    lines.append(QString::number(context.language));
    SettingValue file = settings.at(2, 1);
    // A file name of at most one character is written as a quoted blank. It reads back as a single
    // blank, so saving again gives the same line.
    if (file.text.size() <= 1)
        file = SettingValue{QStringLiteral(" "), false};
    lines.append(formatSetting(settings.at(1, 1)) + QLatin1Char(',') + formatSetting(file));
    for (int pair = 2; pair <= LocalSettings::PairCount; ++pair)
        lines.append(formatSetting(settings.at(1, pair)) + QLatin1Char(',') + formatSetting(settings.at(2, pair)));
    QDir().mkpath(context.programFolder);
    const Status written = AtomicFileWriter::writeLines(settingsFile(context.programFolder), lines, context.codec);
    if (!written.ok())
        qCWarning(lcSettings) << "settings file not written:" << written.failure().detail;
    return written;
}

void ProgramSettings::readDataFolder(ProgramContext &context)
{
    // Set before the file is read, so that each early return below leaves a usable folder.
    context.dataFolder = defaultDataFolder(context.programFolder);
    const std::optional<QStringList> lines = readLines(dataFolderFile(context.programFolder), context.codec);
    if (!lines || lines->isEmpty())
        return;
    const QList<LineValue> values = splitValues(lines->at(0));
    if (values.isEmpty() || values.first().text.trimmed().isEmpty())
        return;
    context.dataFolder = withSeparator(values.first().text);
}

Status ProgramSettings::saveDataFolder(const ProgramContext &context)
{
    QDir().mkpath(context.programFolder);
    // The quotes keep a path with commas in one piece when splitValues() reads it back.
    const QString line = QLatin1Char('"') + context.dataFolder + QLatin1Char('"');
    return AtomicFileWriter::writeLines(dataFolderFile(context.programFolder), {line}, context.codec);
}

} // namespace scv
