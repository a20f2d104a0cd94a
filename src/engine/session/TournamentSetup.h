#pragma once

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
// holds it; everything else waits for save(). cancel() reads the header back
// from its file.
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
    // Save and exit: the checked steps; a step that stops names its box and
    // keeps what the earlier steps took over.
    Outcome save();
    // Cancel: the header as stored; the toggles' immediate writes stay.
    void cancel();
    // The rows of the toggles written at once as the records hold them
    // (after a refused save put the records back); every other row keeps
    // what was typed or toggled.
    void followRecords();
    // F10: offers the Special Editor password item while it is hidden.
    Outcome offerPasswordItem();

private:
    BoxState &at(Box b) { return m_boxes[std::size_t(b)]; }
    void show(Toggle t, bool visible) { m_toggles[std::size_t(t)] = visible; }
    QString yes() const;
    QString no() const;
    QString yesNo(bool value) const { return value ? yes() : no(); }
    bool isYes(Box b) const;
    bool isTournamentOver() const;
    bool isNationalTeamEvent() const;
    int tiebreakerSystemFromFormat() const;

    void load();
    void printLabels(bool redraw);
    void updateNote();
    void redrawLabels();
    void setPointBoxes(std::initializer_list<Box> boxes, std::initializer_list<const char *> texts);
    void lockPointBoxes(bool locked);
    void hideForAlternateScoring();

    Outcome togglePointConversion();
    Outcome toggleNameOrder();
    Outcome toggleProFlag();
    Outcome toggleCountryCodes();

    Outcome saveSteps(bool &completed);
    // The save's records copied and its files gathered from here on.
    void beginUnit();
    // Writes what was gathered as one unit; a failure puts the records back
    // as they were at beginUnit(), is shown with the system's reason, and
    // returns false.
    bool endUnit();
    // The label message (trimmed) and its range, "Number of rounds: 1 - 28".
    QString rangeText(int label, int low, int high) const;
    std::optional<Box> saveRounds();
    std::optional<Box> saveStartTable();
    std::optional<Box> savePoints();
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
    int m_maxPlayersAtLoad = 0;
    std::optional<ChangeTransaction> m_change;
    std::optional<SaveUnit> m_unit;
    bool m_partSaved = false; // a unit of the running save was written
    struct Notice
    {
        int number;
        QString text;
        Questions::Icon icon;
    };
    QList<Notice> m_onceWritten; // told when the open unit is written
};

} // namespace scv
