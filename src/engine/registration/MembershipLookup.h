#pragma once

#include "common/Result.h"
#include "registration/LocalPlayersList.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace scv {

class MembershipDirectory;

// A member's name as the entry boxes take it.
struct MemberName
{
    QString firstName;
    QString lastName;
    bool operator==(const MemberName &) const = default;
};

// The program's one membership-number look-up: which database file is
// connected, in which format, and the name stored for a number. Owned by the
// main window and shared by every window that looks numbers up; the file is
// read through a MembershipDirectory and never written. A look-up accepts only
// a trimmed all-digit number (8 digits with a correct check digit, or 4 to 7
// digits completed first), so typed text never reaches the database. While
// the organiser's local players list is loaded its search table is the second
// source: searched when no database is connected and when the database does
// not know the number or fails.
class MembershipLookup
{
public:
    enum class Format { PerDigitTables, SingleTable };
    enum class Outcome { Found, NotFound, InvalidNumber, NotConnected, Failed };

    struct LookUpResult
    {
        Outcome outcome = Outcome::NotFound;
        QString fullName;            // as stored, when found
        MemberName name;             // split for the entry boxes, when found
        std::int32_t number = 0;     // the number searched (completed when it had 4 to 7 digits)
        Failure failure;             // when Failed, or databaseFailed
        bool databaseFailed = false; // the database failed and the local list was searched
        bool localSearched = false;  // the local players list was searched
        // The local list was searched in vain for an 8-digit number: the
        // windows show message 240 ("PIN not found").
        bool notFoundInLocalList = false;
    };

    static constexpr const char *DefaultFileName = "pin4.mdb";

    explicit MembershipLookup(MembershipDirectory &directory);

    // "pin2.mdb", "pin3.mdb" and "pin4.mdb" (the path's last 8 characters, any
    // case) hold one table per first digit; anything else the one table "PIN".
    static Format formatOf(const QString &path);
    // The table holding number in a database of format.
    static QString tableFor(Format format, std::int32_t number);
    // The number a look-up searches for typed text, or nothing when the text is
    // not a membership number (see the class comment).
    static std::optional<std::int32_t> lookUpNumber(const QString &typed);
    // Splits a stored full name for the entry boxes: double quotes handled as
    // typed text's are, the part after the last blank is the last name, the
    // part before it the first name, every "_" shown as a blank.
    static MemberName splitFullName(const QString &fullName);

    // Connects the file at path: records it as the database and runs the
    // connection test (reading the table PIN9, or PIN in the old format). On
    // failure the path stays recorded, as the organiser chose it, and the
    // failure carries the reason.
    Status connect(const QString &path);
    // Connects "pin4.mdb" in programFolder; on failure nothing stays recorded.
    Status connectDefault(const QString &programFolder);
    void disconnect();

    bool isConnected() const { return !m_path.isEmpty(); }
    QString databasePath() const { return m_path; }
    Format format() const { return m_format; }

    // Looks typed up in the connected database, then in the local players list.
    LookUpResult lookUp(const QString &typed);

    // The local players list's search table; an empty one means no list.
    void setLocalPlayers(std::vector<LocalPlayerEntry> entries) { m_localPlayers = std::move(entries); }
    bool hasLocalPlayers() const { return !m_localPlayers.empty(); }
    // The first entry with number, or with its last seven digits; nullptr when none.
    const LocalPlayerEntry *findLocalPlayer(std::int32_t number) const;

private:
    MembershipDirectory &m_directory;
    QString m_path;
    Format m_format = Format::PerDigitTables;
    std::vector<LocalPlayerEntry> m_localPlayers;

    void lookUpLocally(LookUpResult &result) const;
};

} // namespace scv
