#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class MessageCatalogue;
class TournamentFiles;
class TournamentSession;
struct JudgeIdentities;
struct TournamentHeader;

// The judges of a sanctioned event besides the head judge (<code>judg.dat):
// exactly 29 rows, each a membership number (0 for none) and a quoted text of
// name and judge level (a single blank when empty).
class JudgeList
{
public:
    static constexpr int RowCount = 29;
    struct Row
    {
        QString number; // as stored: "0" or the digits
        QString text;
    };

    // Whether after, saved in a judge's slot (the head judge, a row of the
    // file), is the judge before was: the same number, or the same name (his
    // number or his name corrected). A slot without a number and a name holds
    // nobody.
    static bool isSameJudge(const Row &before, const Row &after);
    // The head judge of header as a row ("0" when he has no number).
    static Row headJudgeOf(const TournamentHeader &header);
    // The identities of the judges' slots after a save: the head judge
    // (before and after as the header held him), and the judge file's rows
    // when given (as the file held them, and as saved). A slot now holding
    // someone else, or nobody, loses its identity; the session gives it a new
    // one (TournamentSession::identifyRecords). A corrected judge keeps his,
    // and so does a judge moved to another row of the file.
    static void followJudges(JudgeIdentities &identities, const Row &headBefore, const Row &headAfter);
    static void followJudges(JudgeIdentities &identities, const QList<Row> &fileBefore, const QList<Row> &fileAfter);

    // Rows read from the file in order, at most 29; empty when the file is missing.
    static QList<Row> read(const QString &path, const TextCodec &codec);
    // Writes exactly 29 lines through files (with the unit being gathered,
    // else at once); missing rows are written as 0 and a blank.
    static Status write(const TournamentFiles &files, const QString &path, const QList<Row> &rows,
                        const TextCodec &codec);

    // The number a grid row is saved with: 8 characters unchanged, 4 to 7
    // completed with the check digit, anything else 0.
    static QString savedNumber(const QString &typed);
    // The text a grid row is saved with: leading blanks removed, a single
    // blank when shorter than 3 characters; a double quote becomes an
    // apostrophe, tabs and line breaks become blanks (a comma is kept inside
    // the quotes).
    static QString savedText(const QString &typed);

    // The judges window's grid: 30 rows of number and name text, row 1 the
    // head judge of the header. gridRows gives them as the window opens
    // them: the head judge when his number is not 0, then the rows of the
    // judge file (a number of 0 as an empty cell).
    static constexpr int GridRows = RowCount + 1;
    static QList<Row> gridRows(const TournamentHeader &header, const QList<Row> &fileRows);

    // Why the grid cannot be saved: the row (1..30) and column (0 number,
    // 1 name) to put the cursor on, the catalogue message (0: a text of its
    // own, after a beep) and the text to show.
    struct Refusal
    {
        int row = 0;
        int column = 0;
        int message = 0;
        QString text;
    };
    // The first check of the grid (rows[0] is row 1) that refuses the save:
    // the head judge's check digit, a numbered row without a name of at least
    // 2 characters, a judge's check digit.
    static std::optional<Refusal> checkGrid(const QList<Row> &rows, const MessageCatalogue &catalogue);
    // What of the grid the organiser changed: the head judge (row 1), the
    // judges of the file (rows 2 to 30).
    struct Changed
    {
        bool headJudge = true;
        bool judges = true;
    };
    // Saves the grid as it stands, as far as it was changed: the head judge
    // into the header as it is now (saved), rows 2 to 30 into the judge file;
    // nothing changed, nothing is written. A number that fails its check
    // digit is saved as typed, so a save that must not be refused loses
    // nothing.
    static Status saveGrid(TournamentSession &session, const QList<Row> &rows, const MessageCatalogue &catalogue,
                           Changed changed);
    // The whole grid, as changed.
    static Status saveGrid(TournamentSession &session, const QList<Row> &rows, const MessageCatalogue &catalogue)
    {
        return saveGrid(session, rows, catalogue, Changed{true, true});
    }
    // The judge signature list of the grid as printed pages: the rows whose
    // number is above 0, each with a line to sign, under the plain page
    // header; a new page when the lines reach linesPerPage less 1.
    static QList<QStringList> signaturePages(const QList<Row> &rows, const MessageCatalogue &catalogue,
                                             const QString &pageHeaderText, int linesPerPage);
};

} // namespace scv
