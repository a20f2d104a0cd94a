#pragma once

#include "files/TournamentData.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/SaveUnit.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace scv {

class TournamentSession;

// The settings of the open tournament as the Setup window shows them: one
// box per row, the toggles beside some rows, and the decisions behind them.
// The window shows the boxes and toggles this model holds, hands the typed
// texts back before each action and shows the result; the model asks its
// questions through the Questions port and changes the tournament only
// through the session. Toggles marked "at once" write their files
// immediately, and act on what they wrote (menus, rows) only once the disk
// holds it. What the other toggles change waits in the model's own copy of
// the header, never in the session's records (which hold what is saved), so
// another window's save cannot write it; save() lays what Setup changed onto
// the header as it is then and runs its checked steps, cancel() drops it.
class TournamentSetup
{
public:
    // The boxes, top to bottom (window object names in brackets).
    enum class Box {
        DefaultCountry,      // Text1
        Name,                // Text3
        Sanctioned,          // Text13
        EventId,             // Text14
        NumberingSystem,     // Text19
        MaxPlayers,          // Text2
        Rounds,              // ARtxt
        Structure,           // DIVtxt
        PairingOnEnrollment, // POEtxt
        PointConversion,     // PCtxt
        GameWin,             // PDWtxt
        GameDraw,            // PDDtxt
        GameLoss,            // PDLtxt
        MatchWin,            // PMWtxt
        MatchDraw,           // PMDtxt
        MatchLoss,           // PMLtxt
        Bye,                 // BYEtxt
        StartTable,          // TABLEtxt
        NameOrder,           // Text20
        PrintNumbers,        // Text21
        Coverage,            // QMtxt
        ProFlag,             // ProTxt
        CountryCodes,        // PCCtxt
    };
    static constexpr int BoxCount = 23;
    enum class Toggle {
        Sanctioned,          // SanctToggle
        PairingOnEnrollment, // POEToggle
        PointConversion,     // PCToggle
        NameOrder,           // FullNameToggle
        PrintNumbers,        // PlNbToggle
        Coverage,            // QuenmoorToggle
        ProFlag,             // ProToggle
        CountryCodes,        // PCCToggle
    };
    static constexpr int ToggleCount = 8;

    struct BoxState
    {
        QString text;
        bool visible = true;
        bool locked = false;
        QString suffix; // "x 3" beside the national teams' match boxes
        bool operator==(const BoxState &other) const = default;
    };
    // What the window does after an action.
    struct Outcome
    {
        std::optional<Box> focus; // the box to put the focus in
        bool focusCancel = false; // the focus goes to Cancel
        bool close = false;       // the window closes
    };

    // Catalogue texts by number, in the interface language.
    struct Texts
    {
        std::function<QString(int)> message;
        std::function<QString(int)> menuCaption;
        bool japanese = false;
    };

    // Reads the open tournament into the rows; may write the header at once
    // (a default country taken from the organiser's settings).
    TournamentSetup(TournamentSession &session, Questions &questions, Texts texts);

    const BoxState &box(Box b) const { return m_boxes[std::size_t(b)]; }
    // The text typed into a box (the window passes every box before an action).
    void setText(Box b, const QString &text) { m_boxes[std::size_t(b)].text = text; }
    bool isToggleVisible(Toggle t) const { return m_toggles[std::size_t(t)]; }
    // The 23 row labels; an empty text leaves its line blank.
    const QStringList &labels() const { return m_labels; }
    // The note under the rows (empty: hidden).
    const QString &note() const { return m_note; }
    // The start table is kept per round ("Dynamic").
    bool isStartTableDynamic() const { return m_dynamic; }

    Outcome toggle(Toggle t);
    // A click in one of the six point boxes.
    Outcome pointBoxClicked();
    // Save and exit: the checked steps, written as one unit; a step that
    // stops names its box, writes nothing and leaves the records as saved,
    // while the rows keep what was typed and toggled.
    Outcome save();
    // Cancel: what was typed and toggled and not yet written goes; the
    // toggles' immediate writes stay. Writes nothing.
    void cancel();
    // The records changed (another window saved, or a refused save put them
    // back): every row the organiser has not changed shows them as they are
    // now; what was typed or toggled stays, and waits for save().
    void followRecords();
    // Whether the organiser changed the row since it showed the records.
    bool isChanged(Box b) const { return box(b).text != m_recordTexts[std::size_t(b)]; }
    // Whether the organiser changed anything here: a row, or a toggle that
    // waits for Save and exit.
    bool isAnythingChanged() const;
    // Whether the rows hold what the organiser typed or toggled and no save
    // has written (the texts handed back last): what a closing asks about.
    // The organiser's default country offered where the tournament has none,
    // and not written, is his change only once he changes it.
    bool hasUnsavedWork() const;
    // F10: offers the Special Editor password item while it is hidden.
    Outcome offerPasswordItem();

private:
    // What the window shows, and Setup's copy of the header behind it.
    struct Rows
    {
        std::array<BoxState, BoxCount> boxes{};
        std::array<bool, ToggleCount> toggles{};
        QStringList labels;
        QString note;
        bool dynamic = false;
        TournamentHeader header;
    };
    // A toggle whose setting waits for Save and exit (pairing on enrollment,
    // point conversion, sanctioned): the rows before its first flip and after its last,
    // so that a save that finds the change no longer allowed takes back what
    // the flips changed, and nothing the organiser did besides.
    struct WaitingFlip
    {
        Rows before;
        Rows after;
    };

    BoxState &at(Box b) { return m_boxes[std::size_t(b)]; }
    void show(Toggle t, bool visible) { m_toggles[std::size_t(t)] = visible; }
    QString yes() const;
    QString no() const;
    QString yesNo(bool value) const { return value ? yes() : no(); }
    bool isYes(Box b) const;
    bool isTournamentOver() const;
    bool isNationalTeamEvent() const;
    // The tiebreaker system the format of header implies.
    int tiebreakerSystemFromFormat(const TournamentHeader &header) const;

    // Fills the rows from m_header (which it may change in this copy only:
    // the coverage function off where it cannot apply). Writes nothing.
    void load();
    // The organiser's default country, offered when the tournament has none,
    // is written at once.
    void takeOrganisersCountry();
    void printLabels(bool redraw);
    void updateNote();
    void redrawLabels();
    void setPointBoxes(std::initializer_list<Box> boxes, std::initializer_list<const char *> texts);
    void lockPointBoxes(bool locked);
    void hideForAlternateScoring();

    Rows rows() const;
    void setRows(const Rows &rows);
    // The rows as loading fills them from the records now; the rows shown
    // stay as they are.
    Rows loadedFromRecords();
    // Notes a flip of a waiting toggle: call with before the rows as they
    // were before it, once it has changed them.
    void noteFlip(std::optional<WaitingFlip> &flip, const Rows &before);
    // Takes back what the flips of a waiting toggle changed; its toggle is
    // shown as loading would show it now. Writes nothing.
    void takeBack(std::optional<WaitingFlip> &flip, Toggle toggle);
    // Whether the pairing-on-enrollment toggle would be offered, and its
    // click accepted, on the tournament as it is now.
    bool allowsPairingOnEnrollmentChange() const;
    // The waiting toggles checked again as their clicks would check them
    // now, before anything is saved: a change no longer allowed is refused
    // in the click's words (taken back, the save stops); the question of a
    // late change of the scoring system is asked again, and OK closes the
    // results windows and marks their deletion for the save
    // (m_deleteResults). False: the save stops.
    bool waitingTogglesStillApply();
    // The point values typed, checked again as a click in their boxes would
    // check them now: refused (309) once a round is completed, or with match
    // points once a round is paired (round 1 without results excepted); the
    // question of a late change is asked again once round 1 has results, and
    // OK marks their deletion for the save. Refused or cancelled, the boxes
    // show the values saved and false stops the save.
    bool typedPointsStillApply();
    // A late change of the scoring system answered OK: the results windows
    // let go, and the round's results, if any, marked for deletion with the
    // save, told by notice once written. False when a results window stays
    // (the save stops).
    bool resultsGoWithTheSave(int notice);
    // The six point boxes show the records again, as loading shows them now.
    void takeBackPoints();
    // The refusal of a waiting toggle: the click's message, then that the
    // tournament went on meanwhile and nothing was saved.
    void refuseWaiting(int number, const QString &text, int setting);

    // Whether laying match points down now changes the scoring system of
    // completed rounds: the records count game points and a round is
    // completed (296/298 refuse it, as for the point conversion).
    bool changesScoringTooLate() const;
    Outcome togglePointConversion();
    Outcome toggleNameOrder();
    Outcome toggleProFlag();
    Outcome toggleCountryCodes();

    // Before the save: the rows typed here whose records another window
    // saved after the typing began are asked about (SavedMeanwhile); Yes
    // saves them over it, No shows the records in them. The row to put the
    // focus in when the organiser stops.
    std::optional<Box> settleSavedMeanwhile();
    Outcome saveSteps(bool &completed);
    // The save's records copied and its files gathered from here on.
    void beginUnit();
    // A step stopped the save: nothing gathered is written and the records
    // go back to what the unit began with.
    void dropUnit();
    // Writes what was gathered as one unit; a failure puts the records back
    // as they were at beginUnit(), is shown with the system's reason, and
    // returns false.
    bool endUnit();
    // The steps left the records as they were at beginUnit(): nothing
    // gathered is written, nothing is told of it.
    void dropUnchangedUnit();
    // The label message (trimmed) and its range, "Number of rounds: 1 - 28".
    QString rangeText(int label, int low, int high) const;
    std::optional<Box> saveRounds();
    std::optional<Box> saveStartTable();
    std::optional<Box> savePoints();
    // A check of b that the save's own button makes by a beep alone, told
    // in words (the range low to high of its row) when a closing stops at
    // it.
    void stopTold(Box b, int low, int high);
    // The late change of the scoring system or of the point values accepted
    // at this save: round 1's results go with the save, in its unit, told by
    // m_deletedNotice once written. False when they cannot (told).
    bool deleteResultsAtSave();
    bool saveBye(std::optional<Box> &stop);
    // Pairing on enrollment switched off before round 1: the records that
    // only reserved player numbers go (the players file with them).
    void releaseReservedPlayerNumbers();
    void keepStartTablesPerRound(int start);
    void rescoreByes();
    void applySaveMenus();

    Questions::Answer ask(int number, const QString &text, Questions::Icon icon, Questions::Buttons buttons,
                          const QString &title = {});
    void tell(int number, const QString &text, Questions::Icon icon);
    // Tells what a step of the save did once the unit that holds it is
    // written (endUnit), never before; a unit refused drops it.
    void tellOnceWritten(int number, const QString &text, Questions::Icon icon);
    // Writes the header; a failure is shown and returns false.
    bool saveHeader();
    // A toggle written at once: change() changes the records and saves them,
    // and what it saved is written as a unit now. True once the disk holds
    // it; on a failure the records are as before and the refusal is told.
    bool writeAtOnce(const std::function<Status()> &change);
    // A header field a toggle wrote at once: the model's copy and its base
    // take what the records now hold, and the row shows it as saved.
    template <typename Value> void settleWritten(Value TournamentHeader::*field, Box row)
    {
        m_header.*field = m_base.*field = savedHeader().*field;
        settleRow(row);
    }
    void settleRow(Box row) { m_recordTexts[std::size_t(row)] = box(row).text; }
    // After a save, told or left for the next opening to finish: the rows,
    // the header and its base take what the records hold, and nothing is
    // left offered or waiting.
    void settleAsSaved();
    const TournamentHeader &savedHeader() const;
    // The refusal of a save that wrote nothing, with what it leaves.
    QString notSaved(const Failure &failure) const;
    bool report(bool saved, const QString &detail);
    void setMenu(const char *item, bool visible);

    TournamentSession &m_session;
    Questions &m_questions;
    std::function<QString(int)> m_message;
    std::function<QString(int)> m_menuCaption;
    bool m_japanese = false;
    std::array<BoxState, BoxCount> m_boxes{};
    std::array<bool, ToggleCount> m_toggles{};
    QStringList m_labels;
    QString m_note;
    bool m_dynamic = false;
    // The header as the rows were last taken from the records, and Setup's
    // own copy of it with what the toggles changed and no save has written.
    TournamentHeader m_base;
    TournamentHeader m_header;
    // What each row showed of the records (the rows since changed by the
    // organiser or a toggle differ from it).
    std::array<QString, BoxCount> m_recordTexts{};
    QString m_offeredCountry; // the organiser's default country, offered and not written
    std::optional<WaitingFlip> m_enrollmentFlip;
    std::optional<WaitingFlip> m_conversionFlip;
    std::optional<WaitingFlip> m_sanctionedFlip;
    bool m_deleteResults = false; // the running save deletes round 1's results
    int m_deletedNotice = 302;    // and tells it by this message
    std::optional<ChangeTransaction> m_change;
    std::optional<SaveUnit> m_unit;
    bool m_partSaved = false; // a unit of the running save was written
    // The last unit was left unfinished, to be ended as saved by the next
    // opening.
    bool m_endsAsSaved = false;
    struct Notice
    {
        int number;
        QString text;
        Questions::Icon icon;
    };
    QList<Notice> m_onceWritten; // told when the open unit is written
};

} // namespace scv
