#pragma once

#include "common/Result.h"
#include "ports/Questions.h"

#include <QString>
#include <optional>

namespace scv {

class MessageCatalogue;
class TournamentSession;

// How the registration flows tell and ask: catalogue messages by number
// through the Questions port, with the beeps and failure texts they share.
// Holds references only; the window that runs a flow owns both.
class RegistrationMessages
{
public:
    using Icon = Questions::Icon;
    using Buttons = Questions::Buttons;
    using Answer = Questions::Answer;

    RegistrationMessages(Questions &questions, const MessageCatalogue &catalogue);

    Questions &questions() { return m_questions; }
    const MessageCatalogue &catalogue() const { return m_catalogue; }
    QString text(int number) const;

    // Message number with its catalogue text.
    Answer show(int number, Icon icon = Icon::Exclamation, Buttons buttons = Buttons::Ok, const QString &title = {},
                std::optional<Answer> defaultAnswer = std::nullopt);
    // A beep, then message number with the exclamation icon.
    void warn(int number);
    // Message number with OK and Cancel; true for OK.
    bool confirm(int number, Icon icon = Icon::Question);
    // Message number with Yes and No; true for Yes.
    bool askYes(int number);
    void beep() { m_questions.beep(); }
    // A failed operation: its catalogue message followed by the detail.
    void failure(const Failure &failure);
    // A beep, then the failure.
    void beepFailure(const Failure &failure);
    // A change whose files could not be written and that was taken back:
    // the failure, then that nothing has been changed, or, after an earlier
    // part of the same step (afterSavedPart) or of the organiser's action
    // running in session was saved, that what was saved before it stands.
    void changeNotSaved(const Failure &failure, const TournamentSession &session, bool afterSavedPart = false);
    // A beep and messages 347 to 349: no more players than capacity.
    void capacityReached(int capacity);
    // A beep and the fixed text that the person named, whom the window's
    // work was for, was moved away, deleted or replaced by another window
    // meanwhile: nothing of the work was written (onlyPicked: the window
    // held a pick of him and nothing typed for him, and nothing was done).
    void entrantGone(const QString &name, bool onlyPicked = false);
    // That the player is dropped already, since the round after which he
    // left: message 1521 followed by the round, with the information icon.
    void droppedAfter(int round);
    // A beep and the fixed text that the player number given (a number the
    // box kept from an earlier mode, or one typed) names no enrolled player,
    // with the way on: his number, or his line picked in the list.
    void noPlayerNumbered(int number);
    QString noPlayerNumberedText(int number) const;

    // The texts without a catalogue number, in the interface language.
    // A name or other entry the tournament files cannot hold (a character
    // outside the code page, a control character shown as U+FFFD), quoted,
    // and what to do about it.
    QString cannotStoreText(const QString &entry) const;
    static QString cannotStoreText(const MessageCatalogue &catalogue, const QString &entry);
    // The same, naming the box the text was typed in by its caption as the
    // window shows it, and the file that cannot hold it.
    enum class StoredIn { TournamentFiles, LocalPlayersFile };
    static QString cannotStoreTextIn(const MessageCatalogue &catalogue, const QString &caption, const QString &entry,
                                     StoredIn file = StoredIn::TournamentFiles);
    // What a window's closing entered for the organiser was refused at the
    // box captioned caption (none: no box to name), where the cursor now
    // stands: the closing stops there, nothing changed.
    static QString notEnteredText(const MessageCatalogue &catalogue, const QString &caption);
    // The player (named) was not dropped: the open results windows save
    // their results before a drop, and the disk refused them (as told);
    // they stay open with them. The way on: room on the disk, then the drop
    // again.
    QString dropWaitsForResultsText(const QString &player) const;
    // A number typed in the box captioned caption that the box does not take
    // (a sign, a fraction, letters, or a number beyond the range): the box,
    // the typed text and the whole numbers from low to high it takes.
    static QString outOfRangeText(const MessageCatalogue &catalogue, const QString &caption, const QString &typed,
                                  int low, int high);
    // A team to drop that has no table in the round in play.
    QString teamWithoutTableText(int team, int round) const;

private:
    bool isJapanese() const;

    Questions &m_questions;
    const MessageCatalogue &m_catalogue;
};

} // namespace scv
