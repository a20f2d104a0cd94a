/*
 * Reads and writes the judge file, and turns the judges grid into saved data and a printed
 * signature list. Grid row 1 is the head judge, who lives in the tournament header; the rows below
 * are the judge file moved down by one. checkGrid only reports a refusal and saveGrid does not
 * call it, so a caller that wants the checks must ask first. Saving also carries the judges'
 * identities along, which needs the old file read before the new one replaces it.
 */
#include "sanctioning/JudgeList.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"
#include "listings/ListingFormat.h"
#include "listings/PageFrame.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QFile>
#include <array>

namespace scv {

// A row counts only when both its number and its text can be read; the first incomplete one ends
// the reading, and the rows before it are kept.
QList<JudgeList::Row> JudgeList::read(const QString &path, const TextCodec &codec)
{
    QList<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    SequentialTextReader reader(codec.decode(file.readAll()));
    while (rows.size() < RowCount && !reader.atEnd()) {
        const std::optional<double> number = reader.readNumber();
        const std::optional<QString> text = reader.readText();
        if (!number || !text)
            break;
        rows.append(Row{SequentialText::formatNumber(*number), *text});
    }
    return rows;
}

Status JudgeList::write(const TournamentFiles &files, const QString &path, const QList<Row> &rows,
                        const TextCodec &codec)
{
    SequentialTextWriter writer;
    for (int i = 0; i < RowCount; ++i) {
        const Row row = i < rows.size() ? rows.at(i) : Row{QStringLiteral("0"), QStringLiteral(" ")};
        writer.number(SequentialText::numericValue(row.number).value_or(0));
        writer.text(savedText(row.text));
        writer.endLine();
    }
    // Encoding comes before the file is touched, so a failure here leaves the old judge file as it
    // was.
    const Result<QByteArray> bytes = writer.encode(codec);
    if (!bytes)
        return Status(bytes.failure());
    return files.writeFile(path, bytes.value());
}

// The length decides first: 3 or 9 characters leave the result empty and give 0. The result is
// then tested again, because eight letters pass the length test without being a number.
QString JudgeList::savedNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    QString result;
    if (number.length() == 8)
        result = number;
    else if (number.length() >= 4 && number.length() <= 7)
        result = completeMembershipNumber(number);
    if (result.length() < 4 || result.length() > 8 || !SequentialText::numericValue(result))
        return QStringLiteral("0");
    return result;
}

QString JudgeList::savedText(const QString &typed)
{
    QString text = typed;
    // Done before the leading blanks go, so that a leading tab is removed with them.
    for (QChar &c : text) {
        if (c == u'"')
            c = u'\'';
        else if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    text = text.mid(start);
    return text.length() < 3 ? QStringLiteral(" ") : text;
}

namespace {

// For the head judge saveGrid keeps this number as typed, although it has fewer than 8 digits.
constexpr int ThreeJudgeNumber = 33333;

double valueOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}

// A numbered line without a name: which line, and what to type or remove.
QString nameMissingText(const MessageCatalogue &catalogue, int row, const QString &number)
{
    if (catalogue.language() == MessageCatalogue::Japanese)
        return QStringLiteral("%1 行目には PIN %2 がありますが、名前がありません。"
                              "その行に審判の名前とレベル（2 文字以上）を入力するか、PIN を削除してください。")
            .arg(row)
            .arg(number);
    return QStringLiteral("Line %1 holds the PIN %2 but no name. Please type the judge's name and level (at least 2 "
                          "characters) into that line, or delete the PIN.")
        .arg(row)
        .arg(number);
}

} // namespace

// Numbers are compared by value, names without outer blanks and letter case. An emptied slot is
// ruled out first, so two empty rows do not count as the same judge. A new number beside an
// unchanged name JUDGE L2 is still the same judge, and so is a new name under the old number.
bool JudgeList::isSameJudge(const Row &before, const Row &after)
{
    const double numberAfter = valueOf(after.number);
    const QString nameBefore = before.text.trimmed();
    const QString nameAfter = after.text.trimmed();
    if (numberAfter <= 0 && nameAfter.length() < 3)
        return false;
    if (numberAfter > 0 && valueOf(before.number) == numberAfter)
        return true;
    return nameBefore.length() >= 3 && nameBefore.compare(nameAfter, Qt::CaseInsensitive) == 0;
}

JudgeList::Row JudgeList::headJudgeOf(const TournamentHeader &header)
{
    return {header.headJudgeNumber.toString(), header.headJudgeName};
}

void JudgeList::followJudges(JudgeIdentities &identities, const Row &headBefore, const Row &headAfter)
{
    if (!isSameJudge(headBefore, headAfter))
        identities.headJudge = {};
}

// The first pass settles the judges who stayed in their rows, the second looks for moved ones
// among the old rows left over. In a single pass, an upper row could claim the identity of a judge
// still standing further down. If A and B held rows 1 and 2, and B now stands in row 1 with row 2
// empty, row 1 gets B's identity and A's is dropped.
void JudgeList::followJudges(JudgeIdentities &identities, const QList<Row> &fileBefore, const QList<Row> &fileAfter)
{
    static_assert(JudgeIdentities::FileRows == RowCount);
    const auto rowOf = [](const QList<Row> &rows, int row) { return row < rows.size() ? rows[row] : Row{}; };
    // A judge keeps his identity in his own row when he is still there, and
    // otherwise follows himself to the row he was moved to; a row whose judge
    // is nowhere any more holds nobody.
    const JudgeIdentities before = identities;
    // An old row is taken once its identity has been handed on, a new row is placed once it
    // stayed; this keeps one identity from landing in two rows.
    std::array<bool, RowCount> taken{};
    std::array<bool, RowCount> placed{};
    for (int row = 0; row < RowCount; ++row) {
        identities.judges[std::size_t(row)] = {};
        if (isSameJudge(rowOf(fileBefore, row), rowOf(fileAfter, row))) {
            identities.judges[std::size_t(row)] = before.judges[std::size_t(row)];
            taken[std::size_t(row)] = placed[std::size_t(row)] = true;
        }
    }
    for (int row = 0; row < RowCount; ++row) {
        if (placed[std::size_t(row)])
            continue;
        for (int from = 0; from < RowCount; ++from) {
            if (taken[std::size_t(from)] || !isSameJudge(rowOf(fileBefore, from), rowOf(fileAfter, row)))
                continue;
            identities.judges[std::size_t(row)] = before.judges[std::size_t(from)];
            taken[std::size_t(from)] = true;
            break;
        }
    }
}

QList<JudgeList::Row> JudgeList::gridRows(const TournamentHeader &header, const QList<Row> &fileRows)
{
    QList<Row> rows(GridRows);
    if (header.headJudgeNumber.toNumber() != 0)
        rows[0] = {header.headJudgeNumber.toString(), header.headJudgeName};
    // File row i goes to grid row i + 1, so rows[0] stays free for the head judge even when he has
    // no number.
    for (qsizetype i = 0; i < fileRows.size() && i + 1 < rows.size(); ++i)
        rows[i + 1] = {fileRows[i].number == QStringLiteral("0") ? QString() : fileRows[i].number, fileRows[i].text};
    return rows;
}

// The order of the checks decides what is reported: a nameless row 9 comes before a wrong check
// digit in row 2. Row numbers start at 1 here, and the two lambdas return empty text for rows the
// list does not hold.
std::optional<JudgeList::Refusal> JudgeList::checkGrid(const QList<Row> &rows, const MessageCatalogue &catalogue)
{
    auto number = [&](int row) { return row <= rows.size() ? rows[row - 1].number : QString(); };
    auto name = [&](int row) { return row <= rows.size() ? rows[row - 1].text : QString(); };
    const QString head = number(1).trimmed();
    // The lower bound lets an entry such as 00000999 pass; saveGrid stores it as 0.
    if (head.length() == 8 && valueOf(head) >= 1000 && valueOf(head) <= 99999999 && !isValidMembershipNumber(head))
        return Refusal{1, 0, 1043, catalogue.message(1043)};
    for (int row = 1; row <= GridRows; ++row) {
        if (valueOf(number(row)) > 0 && name(row).length() < 2)
            return Refusal{row, 1, 0, nameMissingText(catalogue, row, number(row).trimmed())};
    }
    for (int row = 2; row <= GridRows; ++row) {
        const QString judge = number(row).trimmed();
        if (judge.length() == 8 && !isValidMembershipNumber(judge))
            return Refusal{row, 0, 1043, catalogue.message(1043) + u' ' + judge};
    }
    return std::nullopt;
}

Status JudgeList::saveGrid(TournamentSession &session, const QList<Row> &rows, const MessageCatalogue &catalogue,
                           Changed changed)
{
    if (!changed.headJudge && !changed.judges)
        return Status::success();
    TournamentHeader &h = session.mutableData().header;
    // h refers to the live header, so this copy is what a failed save puts back.
    const TournamentHeader previous = h;
    if (changed.headJudge) {
        const QString head = rows.isEmpty() ? QString() : rows[0].number.trimmed();
        if (!SequentialText::numericValue(head)) {
            h.headJudgeNumber = FileVariant::fromNumber(0);
            h.headJudgeName = QStringLiteral(" ");
        } else {
            const double value = valueOf(head);
            double stored = value;
            // A typed 12 is stored as 0, 1234567 is completed with its check digit, and a number
            // of 8 characters within the range goes in unchanged.
            if (value <= 999 || value >= 100000000)
                stored = 0;
            else if (value != ThreeJudgeNumber && head.length() != 8)
                stored = valueOf(completeMembershipNumber(head));
            h.headJudgeNumber = FileVariant::fromNumber(stored);
            const QString name = savedText(rows[0].text);
            // savedText gives a single blank for a name that is too short, and the catalogue text
            // then takes its place.
            h.headJudgeName = name.length() >= 3 ? name : catalogue.message(1341);
        }
    }
    QList<Row> judges;
    for (qsizetype i = 1; i < rows.size(); ++i)
        judges.append({savedNumber(rows[i].number), rows[i].text});
    // A judge corrected here stays who he is for the windows that hold him
    // (a penalty's judge picked); one removed or replaced is nobody they hold.
    TournamentData &data = session.mutableData();
    const JudgeIdentities identitiesBefore = data.judgeIdentities;
    if (changed.headJudge)
        followJudges(data.judgeIdentities, headJudgeOf(previous), headJudgeOf(h));
    // Must run before the write below, since read fetches the rows the judge file still holds from
    // the last save.
    if (changed.judges)
        followJudges(data.judgeIdentities, read(data.files.judges, session.context().codec), judges);
    session.identifyRecords();
    // The head judge and the judge file as one unit, written before the
    // window lets go of the grid: both or neither, the header in memory as
    // the disk holds it.
    SaveUnit unit(session);
    Status saved = Status::success();
    if (changed.headJudge)
        saved = session.saveHeader();
    // The judge file is tried only when the header went through, and the commit only when both
    // did.
    if (saved && changed.judges)
        saved = write(session.files(), session.data().files.judges, judges, session.context().codec);
    if (saved)
        saved = unit.commit();
    // Without this the session would go on showing a header and identities that were not saved.
    if (!saved) {
        h = previous;
        data.judgeIdentities = identitiesBefore;
    }
    return saved;
}

// Each judge takes two lines, the signature line and a blank. With 60 lines a page the count runs
// from 6 to 60 after 27 judges, passing the limit of 59, so 30 judges give pages of 27 and 3. With
// no numbered row the result is one page holding the head alone.
QList<QStringList> JudgeList::signaturePages(const QList<Row> &rows, const MessageCatalogue &catalogue,
                                             const QString &pageHeaderText, int linesPerPage)
{
    namespace F = ListingFormat;
    const PageFrame frame({pageHeaderText, QString(), catalogue.message(503), linesPerPage});
    QList<QStringList> pages;
    int count = 0;
    auto head = [&] {
        QStringList page{QString()};
        page << frame.headerLine(int(pages.size()) + 1, false).split(u'\n');
        page << QString() << QString(20, u' ') + catalogue.message(1650) << QString();
        pages.append(page);
        count = 6;
    };
    // Collected first so that the loop below knows the last judge and opens no page after him. The
    // grid row is also the printed line number, so empty rows leave gaps in the numbering.
    std::vector<int> printed;
    for (int row = 1; row <= rows.size() && row <= GridRows; ++row) {
        if (valueOf(rows[row - 1].number) > 0)
            printed.push_back(row);
    }
    head();
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const Row &r = rows[printed[i] - 1];
        pages.last() << F::right(QString::number(printed[i]), 2) + QStringLiteral("  ") + F::right(r.number, 8) +
                            QStringLiteral("  ") + F::left(r.text, 28) + QString(25, u'_')
                     << QString();
        count += 2;
        if (count >= linesPerPage - 1 && i + 1 < printed.size())
            head();
    }
    return pages;
}

} // namespace scv
