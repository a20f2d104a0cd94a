#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "ports/TournamentLock.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace scv {

class MessageCatalogue;

// The tournaments of a data folder read while none is open, for the windows
// that rank or qualify players across tournaments. Reading never writes,
// renames or deletes a file of the tournament read: whatever the loader
// would repair on opening is repaired in memory only. The one file written is
// the pre-registration file of a target tournament, and only through
// writePreRegistrations, atomically.
class OtherTournaments
{
public:
    // Header and round status of one tournament of the folder.
    struct Summary
    {
        QString code; // upper case, four characters
        TournamentHeader header;
        RoundStatus roundStatus;
        // The players, match and schedule files all exist.
        bool hasPlayersAndRounds = false;
    };

    OtherTournaments(QString dataFolder, const TextCodec &codec);

    // What claims a tournament's lock (its path: TournamentSession::lockFile):
    // a tournament another running copy of the program holds open is never
    // written into. Without it no lock is looked at.
    using LockFactory = std::function<std::unique_ptr<TournamentLock>(const QString &path)>;
    void setLockFactory(LockFactory factory) { m_lockFactory = std::move(factory); }

    const QString &dataFolder() const { return m_dataFolder; }

    // Every tournament of the folder whose header and round-status files
    // read, in the folder's name order. A tournament that cannot be read is
    // left out without a word.
    QList<Summary> summaries() const;

    // Reads the whole tournament of code (players, rounds, playoff) into
    // memory. An older player layout is converted in memory only.
    Result<TournamentData> load(const QString &code) const;

    // What checkTarget asks when the target carries the open marker, as
    // opening a tournament does.
    struct TargetQuestions
    {
        // True while another copy of the program runs; without it the marker
        // is a leftover (a crash) and counts for nothing.
        std::function<bool()> otherInstanceRunning;
        // Message 1039, the target's listed name and code, message 1040;
        // true (Yes) to go on. Without it the target is declined.
        std::function<bool(const QString &nameAndCode)> confirmAlreadyOpen;
    };
    // The failure number of a target the organiser declined (nothing to show).
    static constexpr int TargetDeclined = -1;
    // The failure number of a target whose record of a save cut short is
    // damaged: nothing may be written into it until its opening decides
    // (the detail: "<record>: <reason>").
    static constexpr int TargetRecordDamaged = -2;
    // The failure number of a target another running copy of the program
    // holds open (its lock): refused as opening it here is (the detail: its
    // listed name and code).
    static constexpr int TargetHeldElsewhere = 1039;

    // Checks code as the target of a pre-registration file: four letters or
    // digits (message 445), a tournament of the folder (the system's
    // description of the missing file, message 0), not held open by another
    // running copy (TargetHeldElsewhere), when marked open while another copy
    // of the program runs the organiser's Yes (else TargetDeclined), not
    // started (message 107), and without a damaged record of a save cut short
    // (TargetRecordDamaged). Returns the target's file names.
    Result<TournamentFileNames> checkTarget(const QString &code, const TargetQuestions &questions) const;
    // The text a refused target shows, and the message number it is shown with.
    static QString targetRefusalText(const Failure &failure, const MessageCatalogue &catalogue);
    static int targetRefusalNumber(const Failure &failure);

    // True when the target's pre-registration file exists and is not empty.
    static bool hasPreRegistrations(const TournamentFileNames &target);

    // Replaces the target's pre-registration file with records, atomically,
    // holding the target's lock meanwhile; TargetHeldElsewhere when another
    // running copy took it since the target was checked. With no record
    // nothing is written.
    Status writePreRegistrations(const TournamentFileNames &target, const QList<PreRegistration> &records) const;

private:
    // The target's name as the tournament list shows it, and its code.
    QString listedNameAndCode(const TournamentFileNames &files, const QString &code) const;
    // The target's lock claimed, when another running copy does not hold it
    // (null without a lock factory or when the lock cannot be written).
    Result<std::shared_ptr<TournamentLock>> claimLock(const TournamentFileNames &files, const QString &code) const;

    QString m_dataFolder;
    TextCodec m_codec;
    TournamentFiles m_files;
    LockFactory m_lockFactory;
};

} // namespace scv
