#pragma once

#include "registration/EntryAction.h"

#include <QList>
#include <QString>

namespace scv {

class Questions;
struct TournamentData;

// The bar-code reader at the registration desk of a sanctioned tournament.
// The reader types a membership number into the players window and sends
// Enter; with the scanner in use that Enter hands the number over here and
// the next Enter confirms. The protocol owns that one flag (pending) and
// decides what a scan does; the window carries it out. It writes nothing.
class ScannerProtocol
{
public:
    // What the window holds when a scan is handed over.
    struct Scan
    {
        QString text; // the membership-number box
        EntryAction action = EntryAction::Enroll;
        bool scannerTicked = false;    // "Use Scanner"
        bool databaseShown = false;    // a membership database or local players list is connected
        QList<int> preRegisteredLines; // item numbers of the pre-registered list, top to bottom
        QList<int> enrolledLines;      // item numbers of the enrolled list, top to bottom
    };

    // What the window does with a scan.
    struct Step
    {
        enum class Kind {
            Ignored,               // nothing
            ClearBox,              // empty the membership-number box and focus it
            FocusBox,              // focus the membership-number box
            EnrollPreRegistration, // highlight `line` of the pre-registered list and enroll it
            LookUp,                // fill the names when `lookUp`, then press Enter when `pressEnter`
            LoadPreRegistration,   // highlight `line` of the pre-registered list and load it for a change
            ShowPlayer             // show enrolled `player`; press Enter when `pressEnter`, else focus the box
        };
        Kind kind = Kind::Ignored;
        int line = 0;
        int player = 0;
        bool lookUp = false;
        bool pressEnter = false;
    };

    ScannerProtocol(const TournamentData &data, Questions &questions);

    bool isPending() const { return m_pending; }
    // Forgets a scan in progress (the window activates, the box is clicked).
    void clearPending() { m_pending = false; }
    // Enter pressed while the scanner is in use: true when this Enter hands a
    // scan over (now pending), false when it confirms the pending one.
    bool takeEnter();

    // Decides what the handed-over scan does. A text of 3 characters or fewer
    // or not all digits is thrown away; a scanned number matches a stored one
    // only when that is the same number (a JOE number never matches). Beeps
    // where the scan finds nobody.
    Step handle(const Scan &scan);

private:
    int preRegistrationHolding(const Scan &scan, qlonglong number) const;

    const TournamentData &m_data;
    Questions &m_questions;
    bool m_pending = false;
};

} // namespace scv
