#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// What the import window's options say about the file's records.
struct PreRegistrationImportOptions
{
    bool commaSeparated = false;  // values in the comma layout, else one TAB-separated record a line
    bool countryIncluded = false; // player records carry a country code
    bool proFlagIncluded = false; // records carry the pro flag
    bool numberOrCode = false;    // the player number (pairing on enrollment), else the player code
    bool byesIncluded = false;    // player records carry the awarded byes
    bool memberLines = false;     // teams: one line of seven fields per member
    QString defaultCountry;       // used when a record has no usable country code

    // The options a tournament starts the window with. localCountry is the
    // organiser's default country from the settings file.
    static PreRegistrationImportOptions defaultsFor(const TournamentData &data, const QString &localCountry);
    bool operator==(const PreRegistrationImportOptions &) const = default;
};

// A record the import did not take, by the line it began on.
struct RejectedRecord
{
    int line = 0;
    QString reason;
    bool operator==(const RejectedRecord &) const = default;
};

// The pre-registrations a file gives. The tournament is not changed: the
// caller replaces its pre-registrations with these and saves them, so the old
// file stays whole until the whole import is valid.
struct PreRegistrationImportResult
{
    bool teams = false;
    QList<PreRegistration> players;
    QList<PreRegisteredTeam> preRegisteredTeams;
    QList<RejectedRecord> rejected; // player records failed, team lines skipped
    int recordsNotRead = 0;         // records after the capacity was reached

    int accepted() const { return int(teams ? preRegisteredTeams.size() : players.size()); }
};

// Reads a pre-registration file's text for a tournament (its header decides
// which fields a record has; see layoutText). Records that fail a check are
// left out and reported by line. The whole import is refused (failure with
// the message number and the line in the detail) for: the default country
// not a country code while records carry codes (137), a record without a
// name (971), a bad player number (1048, 973), two records with one player
// number (975), a comma file ending inside a record (316). A record with a
// text that codec (the tournament files' code page) cannot hold is left out,
// as a typed name would be refused.
class PreRegistrationImport
{
public:
    static constexpr int TeamCapacity = 499;

    static Result<PreRegistrationImportResult> read(const TournamentData &data, const QString &text,
                                                    const PreRegistrationImportOptions &options, bool japaneseFonts,
                                                    const TextCodec &codec = TextCodec());
    // The text of a pre-registration file's bytes: UTF-8 when the file begins
    // with its byte-order mark or when its bytes above ASCII all form valid
    // UTF-8 sequences, otherwise the tournament's code page.
    static QString decode(const QByteArray &bytes, const TextCodec &codec);

    // The description of the layout the options expect, lines separated by "\r\n".
    static QString layoutText(const TournamentData &data, const PreRegistrationImportOptions &options,
                              const MessageCatalogue &catalogue, bool japaneseFonts);

    // The closing message of a player import (messages 311 to 314), and of a team import (1598).
    static QString summary(const PreRegistrationImportResult &result, const MessageCatalogue &catalogue);
    // The tournament log line of an import that took records.
    static QString logText(const PreRegistrationImportResult &result);
};

} // namespace scv
