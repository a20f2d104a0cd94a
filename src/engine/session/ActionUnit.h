#pragma once

#include "common/Result.h"
#include "files/FileUnit.h"
#include "files/TournamentData.h"
#include "files/WriteWatch.h"
#include "ports/Questions.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

namespace scv {

class TournamentSession;

// The unit every organiser action runs in: opened where the action is
// dispatched (a click, a key, a close, a menu command) and finished when the
// action returns. While it lives, every save made through the session is
// gathered instead of written, and the log's lines wait with it, so that an
// action's files are written all or none. Whatever a handler does, nothing
// of the action reaches the organiser before the disk holds what it saved:
// the gathered files are written (settled) before any message, question or
// dialog is shown (beforePrompt), before a window is let go (mayLetGo), and
// when the action returns; the log's lines follow the files they speak of.
//
// When a write is refused, the action writes nothing more and the records go
// back to what the files hold (as the action began, or as its last write
// left them, with the current round's journal lines, which are written at
// once) once the action has returned, so a handler still running never sees
// its records swapped. A refusal met at a prompt is told there in the
// prompt's place; from then on the action's prompts are declined unseen and
// its windows stay open with what was typed. A refusal a caller met itself
// (a SaveUnit's commit, settleAction()) is that caller's to tell; the same
// reason is never told twice, and one nobody told is told by the dispatcher.
//
// A log line waits only for files still gathered: one whose files are on
// disk is written at once and stays when a later part of the action is
// refused, and so does one whose save is left unfinished for the next
// opening to complete as it meant. A log line the disk refuses is told once, with the line, by the
// handler that learnt it from appendLog or else by the dispatcher.
//
// Appends of journal lines are written at once. Nothing is gathered while no
// tournament is open or after a save was left unfinished (every write is
// refused then). Taking the copy of the records costs little: the records
// share their tables with it until they change.
class ActionUnit : private FileUnit::Action
{
public:
    explicit ActionUnit(TournamentSession &session);
    ~ActionUnit() override;
    ActionUnit(const ActionUnit &) = delete;
    ActionUnit &operator=(const ActionUnit &) = delete;

    // Whether this unit gathers the action's saves (false when it began
    // inside another action, with no tournament open, or once released).
    bool isGathering() const { return m_gathering; }
    // The unit the action's saves are gathered into.
    const FileUnit *unit() const { return &m_unit; }
    // Whether a part of the action's files has reached the disk.
    bool hasWrittenPart() const { return m_partlyWritten; }

    // How the action ended, for the dispatcher.
    struct Outcome
    {
        // A refusal nobody has told yet: the dispatcher tells text (or the
        // catalogue message of failure.messageNumber when it has one).
        std::optional<Failure> untold;
        QString text;
        // The records went back to what the files hold: every open window
        // shows them again and the status panel is rebuilt.
        bool putBack = false;
        // Lines of the log the disk refused once their files were written,
        // told by nobody yet: the dispatcher tells this text.
        QString logNotWritten;
    };
    // The action returned: writes what it gathered, then the log lines held.
    // After a refusal nothing more is written and the records go back.
    Outcome finish();
    // Writes what was gathered so far and lets the rest of the action write
    // at once (closing the tournament, work waiting in an event loop of its
    // own). On failure the records are back as the files hold them and the
    // caller tells the failure. Nothing happens while a unit begun inside the
    // action still gathers.
    Status release();
    // Stops gathering and puts the records back, writing nothing.
    void abandon();

    // Before a prompt: writes what the action gathered; see PromptGate.
    PromptGate::Verdict beforePrompt(int number, const QString &text);
    // Before a window closes or hides: writes what the action gathered;
    // false keeps the window open (the action's files were refused).
    bool mayLetGo();
    // Holds a log line until the action's files are written; once they were
    // refused the line is dropped and the refusal returned. A line that
    // follows files already on disk (nothing of the action waits) is written
    // at once, so that a later refusal of the action cannot take it with it.
    // A line the disk refuses returns the account of it (logNotWritten);
    // unless a prompt tells that account, the dispatcher does.
    Status holdLogLine(const QString &path, const QString &line);
    // A line of the log the disk refused while the action ran, appended
    // outside its gathering (closing, work after release()): kept to be told
    // as above; returns the account of it.
    Status logLineRefused(const QString &line, const Failure &failure);

private:
    void innerCommitted(const Status &written, bool withFiles) override;
    const Failure *refusal() const override { return m_refusal ? &*m_refusal : nullptr; }

    // Writes what was gathered, keeps gathering. On failure: refuse().
    Status settle();
    // The disk holds the records now (withFiles: something was written):
    // held lines are written, and a later refusal puts the records back to
    // this point.
    void committed(bool actionGoesOn, bool withFiles = true);
    void refuse(const Failure &failure);
    void putBack();
    void stop();
    Status writeHeldLines();
    // The account of the log lines the disk refused, as the organiser reads it.
    QString logRefusalText() const;
    // The text that tells the refusal: the reason, then what it changed.
    QString refusalText() const;
    // The same, followed by the log lines the disk refused before, when
    // nobody has told them yet (they are told with it).
    QString refusalAccount();
    // Whether a prompt tells the refusal (its reason or its message).
    bool mentionsRefusal(int number, const QString &text) const;

    TournamentSession &m_session;
    QPointer<TournamentSession> m_sessionAlive; // null once the program ended inside the action
    FileUnit m_unit;
    std::optional<TournamentData> m_before;     // the records as the files hold them
    QList<QPair<QString, QString>> m_heldLines; // log path and line
    std::optional<Failure> m_refusal;
    bool m_gathering = false;
    bool m_released = false;
    bool m_finished = false;
    bool m_putBack = false;
    bool m_partlyWritten = false; // something of the action reached the disk before the refusal
    bool m_muted = false;         // the refusal came at a gate: the rest of the action is declined
    bool m_told = false;
    // Lines of the log the disk refused after their files were written.
    std::optional<Failure> m_logRefusal;
    QStringList m_linesNotWritten;
    bool m_logTold = false;
    ActionUnit *m_outer = nullptr; // the action running when this one began
    // The action's writes are inside one (WriteWatch) until it finishes:
    // what runs after it (showing the records again) writes nothing.
    std::optional<WriteWatch::Inside> m_inside{std::in_place};
};

} // namespace scv
