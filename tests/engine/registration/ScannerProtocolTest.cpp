// What a scanned membership number does in each action of the players window,
// and the one flag that lets the next Enter confirm it.

#include "registration/ScannerProtocol.h"

#include "RegistrationDesk.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

using Kind = ScannerProtocol::Step::Kind;

// takeEnter flips the pending flag and returns its new state: true means this Enter hands a scan
// over, false means it confirms the one already handed over.
TEST(ScannerProtocol, EnterAlternatesBetweenHandingOverAndConfirming)
{
    RegistrationDesk desk;
    ScannerProtocol scanner(desk.data(), desk.prompter);
    EXPECT_TRUE(scanner.takeEnter());
    EXPECT_TRUE(scanner.isPending());
    EXPECT_FALSE(scanner.takeEnter());
    EXPECT_FALSE(scanner.isPending());
    EXPECT_TRUE(scanner.takeEnter());
    // The flag is set at this point, so without clearPending the next Enter would return false.
    // The true below shows that clearing starts the cycle afresh.
    scanner.clearPending();
    EXPECT_TRUE(scanner.takeEnter());
}

// Every row gets a fresh desk and scanner, one Enter and one call of handle, so no row depends on
// the flag or the beeps left by another.
TEST(ScannerProtocol, WhatAScanDoes)
{
    struct Case
    {
        const char *what;
        EntryAction action;
        const char *text;
        bool paired;
        bool preRegistered; // Bo Carlsen 20000012 is pre-registered
        bool databaseShown;
        Kind kind;
        // Compared with step.player when kind is ShowPlayer and with step.line otherwise; 0 stands
        // for neither.
        int number; // the line or the player
        bool lookUp;
        bool pressEnter;
        // True means the next Enter confirms the scan instead of handing over a new one. The rows
        // that expect pressEnter all keep the flag set, while the change rows keep it set without
        // pressEnter.
        bool stillPending;
        int beeps;
    };
    // In the LookUp rows lookUp follows databaseShown. A malformed number clears the box silently,
    // while a well-formed one that nobody holds, or that is missing from existing
    // pre-registrations on enrolling, beeps once.
    const Case cases[] = {
        {"too short", EntryAction::Enroll, "123", false, true, false, Kind::ClearBox, 0, false, false, false, 0},
        {"not digits", EntryAction::Delete, "1000123x", false, false, false, Kind::ClearBox, 0, false, false, false, 0},
        {"pre-registered card enrolls", EntryAction::Enroll, "20000012", false, true, false,
         Kind::EnrollPreRegistration, 1, false, false, false, 0},
        {"not pre-registered while some are", EntryAction::Enroll, "10001234", false, true, true, Kind::LookUp, 0, true,
         false, false, 1},
        {"nobody pre-registered: enrolls", EntryAction::Enroll, "10001234", false, false, true, Kind::LookUp, 0, true,
         true, true, 0},
        {"pre-registers", EntryAction::PreRegister, "10001234", false, true, false, Kind::LookUp, 0, false, true, true,
         0},
        {"late entry is completed by hand", EntryAction::Enroll, "20000012", true, true, true, Kind::LookUp, 0, true,
         false, false, 0},
        {"change pre-registered loads him", EntryAction::ChangePreRegistered, "20000012", false, true, false,
         Kind::LoadPreRegistration, 1, false, false, true, 0},
        {"change pre-registered, unknown", EntryAction::ChangePreRegistered, "10001234", false, true, false,
         Kind::FocusBox, 0, false, false, true, 0},
        {"change pre-registered after pairing", EntryAction::ChangePreRegistered, "20000012", true, true, false,
         Kind::FocusBox, 0, false, false, true, 0},
        {"delete acts at once", EntryAction::Delete, "10001234", false, false, false, Kind::ShowPlayer, 2, false, true,
         true, 0},
        {"re-entry acts at once", EntryAction::ReEnter, "10001234", true, false, false, Kind::ShowPlayer, 2, false,
         true, true, 0},
        {"change enrolled waits", EntryAction::ChangeEnrolled, "10001234", false, false, false, Kind::ShowPlayer, 2,
         false, false, true, 0},
        {"nobody holds it", EntryAction::Disqualify, "42345678", true, false, false, Kind::ClearBox, 0, false, false,
         false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RegistrationDesk desk([&c](TournamentData &d) {
            if (c.paired)
                d.roundStatus.currentRound = 1;
        });
        // Player 1 has a JOE number: listed first, he is never taken for the scanned one.
        desk.addPlayer("Joe", "Placeholder", "JOE001");
        desk.addPlayer("Ann", "Berg", "10001234");
        if (c.preRegistered)
            desk.addPreRegistration("Bo", "Carlsen", "20000012");
        ScannerProtocol scanner(desk.data(), desk.prompter);
        ScannerProtocol::Scan scan;
        scan.text = QString::fromLatin1(c.text);
        scan.action = c.action;
        scan.scannerTicked = true;
        scan.databaseShown = c.databaseShown;
        scan.preRegisteredLines = c.preRegistered ? QList<int>{1} : QList<int>{};
        scan.enrolledLines = {1, 2};
        // handle ignores a scan unless an Enter has set the flag first, so this call has to
        // precede it.
        ASSERT_TRUE(scanner.takeEnter());
        const ScannerProtocol::Step step = scanner.handle(scan);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(c.kind == Kind::ShowPlayer ? step.player : step.line, c.number);
        EXPECT_EQ(step.lookUp, c.lookUp);
        EXPECT_EQ(step.pressEnter, c.pressEnter);
        EXPECT_EQ(scanner.isPending(), c.stillPending);
        EXPECT_EQ(desk.prompter.beeps(), c.beeps);
        EXPECT_TRUE(desk.prompter.verify()) << desk.problems();
    }
}

// Each variant takes away one condition and keeps the other two: 0 makes the tournament
// unsanctioned, 1 unticks the scanner, 2 skips the Enter. The same number with Delete gives
// ShowPlayer in the table above, so Ignored comes from the condition removed.
TEST(ScannerProtocol, OnlyAPendingScanOfASanctionedTournamentWithTheScannerTickedActs)
{
    for (const int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        RegistrationDesk desk([variant](TournamentData &d) { d.header.sanctioned = variant == 0 ? 0 : 1; });
        desk.addPlayer("Ann", "Berg", "10001234");
        ScannerProtocol scanner(desk.data(), desk.prompter);
        ScannerProtocol::Scan scan;
        scan.text = QStringLiteral("10001234");
        scan.action = EntryAction::Delete;
        scan.scannerTicked = variant != 1;
        scan.enrolledLines = {1};
        if (variant != 2) {
            ASSERT_TRUE(scanner.takeEnter());
        }
        EXPECT_EQ(scanner.handle(scan).kind, Kind::Ignored);
    }
}

} // namespace
