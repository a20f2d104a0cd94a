// Prints the built-in catalogue, one text per line:
//   <number> TAB <language> TAB <text>
// for every message number 1..1760, language 1 (English) then 2 (Japanese),
// with carriage return, line feed, tab and backslash written as \r, \n, \t and
// \\. Both columns are shown as loaded, before an English interface empties
// the Japanese one; messages 373, 994 and 1630 show the values of no open
// tournament (empty label, round 0, start table 1).
//
// Options:
//   --japanese-fonts  load as with Japanese fonts in use (messages 521, 1007)
//   --captions        print the menu captions 1..130 instead, same format
#include "catalogue/MessageCatalogue.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'\r')
            out += u"\\r";
        else if (c == u'\n')
            out += u"\\n";
        else if (c == u'\t')
            out += u"\\t";
        else
            out += c;
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    bool captions = false;
    bool japaneseFonts = false;
    for (const QString &argument : arguments) {
        if (argument == u"--captions") {
            captions = true;
        } else if (argument == u"--japanese-fonts") {
            japaneseFonts = true;
        } else {
            QTextStream(stderr) << "usage: catalogue-dump [--japanese-fonts] [--captions]\n";
            return 2;
        }
    }

    scv::MessageCatalogue catalogue;
    catalogue.setJapaneseFonts(japaneseFonts);
    catalogue.setLanguage(scv::MessageCatalogue::Japanese);
    catalogue.applyLanguage();
    catalogue.loadMenuCaptions();

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const int count = captions ? scv::MessageCatalogue::MenuCaptionCount : scv::MessageCatalogue::MessageCount;
    for (int number = 1; number <= count; ++number) {
        for (int language : {scv::MessageCatalogue::English, scv::MessageCatalogue::Japanese}) {
            const QString text =
                captions ? catalogue.menuCaption(number, language) : catalogue.message(number, language);
            out << number << '\t' << language << '\t' << escaped(text) << '\n';
        }
    }
    return 0;
}
