// Fuzzes the organiser's local players file: the input is the file's bytes,
// read in the layout its first line gives (or 3 info fields, as the organiser
// would answer, when that is outside 1 to 12), in the Japanese layout and
// code page when the input begins with the byte 'J' (not part of the file). What is read must fit the list's limits,
// survive the list's commands, and read back as written.

#include "FuzzSupport.h"
#include "files/TextCodec.h"
#include "registration/LocalPlayersList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    const bool japanese = size > 0 && data[0] == 'J';
    const TextCodec codec(japanese ? TextCodec::CodePage::ShiftJis : TextCodec::CodePage::Windows1252);
    const QString text = japanese ? codec.decode(bytesOf(data + 1, size - 1)) : codec.decode(bytesOf(data, size));
    int infoCount = LocalPlayersList::infoCountOf(firstLineOf(text), japanese);
    if (infoCount < 1 || infoCount > LocalPlayersList::MaxInfoCount)
        infoCount = 3;
    LocalPlayersReadReport report;
    LocalPlayersList list = LocalPlayersList::read(text, infoCount, japanese, &report);
    if (list.rowCount() > LocalPlayersList::Capacity || int(list.index().size()) != list.rowCount())
        finding("rows beyond the list", list.rowCount(), int(list.index().size()));
    for (const QStringList &row : list.rows()) {
        if (row.size() > list.columnCount() - 1)
            finding("cells beyond the layout", int(row.size()), list.columnCount());
        for (const QString &cell : row) {
            if (cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'"'))
                finding("a separator inside a cell");
        }
    }

    // What is written reads back as the same lines.
    const LocalPlayersWriteReport written = list.write();
    if (written.lines.size() + written.skippedRows.size() != list.rowCount())
        finding("rows lost by writing", int(written.lines.size()), list.rowCount());
    const LocalPlayersList again =
        LocalPlayersList::read(written.lines.join(QStringLiteral("\r\n")), infoCount, japanese);
    if (again.write().lines != written.lines)
        finding("written lines do not read back", int(again.rowCount()), int(written.lines.size()));

    (void)list.findNumber(firstLineOf(text).left(12));
    (void)list.findNameRun(firstLineOf(text).left(3));
    list.sortByNumber();
    list.sortByName();
    list.properCase();
    (void)list.completeShortNumbers();
    return 0;
}
