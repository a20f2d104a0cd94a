// The printout of the Local Players window's Print for --print: the local
// players file named by --file, read as the window reads it (the Japanese
// layout with --shift-jis) and printed sorted by name, as the window shows a
// file it has just opened. DATAFOLDER and CODE are not read.

#include "PrintOption.h"
#include "catalogue/MessageCatalogue.h"
#include "listings/LocalPlayersPrintout.h"
#include "registration/LocalPlayersList.h"

namespace scv::tools {

namespace {

Result<QList<QStringList>> localPlayers(const PrintArguments &arguments)
{
    using Pages = Result<QList<QStringList>>;
    if (arguments.file.isEmpty())
        return Pages::fail(0, QStringLiteral("--file PATH names the local players file"));
    const Result<QString> text = readLocalPlayersText(arguments.file, arguments.codec);
    if (!text)
        return text.failure();
    MessageCatalogue catalogue;
    catalogue.applyLanguage();
    const bool japanese = arguments.codec.codePage() == TextCodec::CodePage::ShiftJis;
    const int infoCount = LocalPlayersList::infoCountOf(firstLineOf(text.value()), japanese);
    if (infoCount < 1 || infoCount > LocalPlayersList::MaxInfoCount)
        return Pages::fail(316, catalogue.message(316));
    LocalPlayersList list = LocalPlayersList::read(text.value(), infoCount, japanese);
    list.sortByName();
    const PrintedDocument document = LocalPlayersPrintout::build(list, arguments.file, catalogue.message(1450),
                                                                 catalogue.message(503), arguments.linesPerPage);
    return QList<QStringList>(document.pages.begin(), document.pages.end());
}

} // namespace

QList<PrintEntry> localPlayersPrintEntries()
{
    return {{QStringLiteral("local-players"),
             QStringLiteral("the Local Players window's Print of the file --file PATH, sorted by name"), localPlayers}};
}

} // namespace scv::tools
