#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// The organiser's local players list as the report reads it: one row per
// player, columns numbered from 1 (column 1 the membership number, 2 the last
// name, 3 the first name; the Japanese layout has two further name columns,
// 4 the last and 5 the first name in roman characters, before the info
// columns).
struct LocalPlayersTable
{
    QList<QStringList> rows;     // rows[i][c - 1] is column c of row i + 1
    bool standardLayout = false; // the 12 info fields of the membership-record layout
    bool japaneseLayout = false;
    QString countryCode; // the list's one country code for every record

    QString cell(int row, int column) const;
};

// What the reporting window hands the builder.
struct ReportOptions
{
    QString password; // the header's password field; empty in make-file mode
    bool useLocalNames = false;
    bool membershipRecords = false;
    const LocalPlayersTable *localPlayers = nullptr; // null when no list is loaded
    int language = 1;
    bool japaneseFonts = false;
    QString versionId;
    QDateTime now;   // the creation line's date and time
    TextCodec codec; // of the tournament files read
};

// The finished report and what the closing message counts.
struct ReportBuild
{
    QStringList lines;
    int matchLines = 0; // match and playoff lines
    int byeLines = 0;
    int acceptedRecords = 0;
    int rejectedRecords = 0;
    bool membershipSection = false; // the membership rows were examined
    // The numbers by round could not be read: the report carries the single
    // number throughout. The header is left as it is; only a save of the
    // organiser's changes it.
    bool multiSanctionedCleared = false;
};

// Failure numbers of a build (message 0 with a detail: a beep only).
namespace ReportFailure {
constexpr int PlayoffWinnerNotRanked = 0; // beep, no message
constexpr int NoLocalPlayers = 1463;
constexpr int WrongLocalLayout = 1462;
} // namespace ReportFailure

// Builds the electronic report of a sanctioned tournament: tab-separated
// records in sections divided by "****". Reads the tournament data and its
// judge, numbers-by-round, log and qualifier files; computes the final
// standings itself (so the order is never that of an earlier round) and
// changes nothing. A tab or line break inside a field becomes a blank so
// outside text cannot add records.
class ElectronicReport
{
public:
    static Result<ReportBuild> build(const TournamentData &data, const MessageCatalogue &catalogue,
                                     const ReportOptions &options);

    // The report's bytes in the code page of the tournament files, CR LF after every line.
    static QString text(const QStringList &lines);
    // The upload body: the text as UTF-16 little-endian without byte-order
    // mark, its final line feed's two bytes dropped, then CR LF.
    static QByteArray uploadBody(const QString &text);
    // One record: the fields joined by tabs, each field made safe.
    static QString record(const QStringList &fields);
};

} // namespace scv
