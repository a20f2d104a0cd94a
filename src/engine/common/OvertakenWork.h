#pragma once

#include <QString>
#include <QStringList>

namespace scv {

class Questions;

// What a window tells when the work it holds no longer applies because
// another window saved over what it was made from (the round it pairs, the
// draw it shows): nothing of it was written, and what it shows now. In
// English or Japanese.
namespace OvertakenWork {

// Each text below, by the routine that makes it: what a walk over the texts
// goes through, so that a text added here is met by it too.
enum class Text {
    RoundPairing,
    RoundDeleted,
    PlayoffDraw,
    EntrantGone,
    PickGone,
    PodSeatsGone,
    PairGone,
    DropBoxOvertaken,
    TableNumbersChanged,
    JudgeGone,
    JudgeNotListed,
    PenaltyChanged,
    SettingOvertaken,
    WindowOvertaken,
    MembershipNumberNowAsked,
    NewTeamAfterPairing,
    ThirdMemberSetAside,
    SettingTurnedOff,
    PairingMethodChanged,
    ChangedBeside,
    BackupPairsUnableToPlay,
    PyramidSourcesGone,
    PairingWindowOvertaken,
    TablesRepaired,
    TablesRoundDeleted,
    EditOvertaken,
    EditRoundDeleted,
};
// Every text, in the order of the enumeration.
QList<Text> texts();
// The name of the routine that makes text ("pairGone").
QString nameOf(Text text);

// A pairing made by hand for round, which another window paired
// (wasPaired false) or changed (true) meanwhile; the window then shows the
// round as it stands, or closes when it can no longer pair it.
QString roundPairing(int round, bool wasPaired, bool windowStays, bool japanese);
// A pairing made by hand for round, whose pairing another window deleted
// meanwhile and did not pair again: the window then shows the round as it
// stands (unpaired), or closes when it can no longer pair it.
QString roundDeleted(int round, bool windowStays, bool japanese);
// The one of the two above that says what happened to round's pairing:
// deleted and left unpaired when the tournament's current round is now
// before it, otherwise paired (wasPaired false) or changed.
QString roundPairingBeside(int round, bool wasPaired, int currentRound, bool windowStays, bool japanese);
// The bracket shown, which another window replaced by a new draw.
QString playoffDraw(bool japanese);
// The person or team named, whom the window's work is for (HeldEntrant), is
// no longer where the work can reach: another window moved the record back
// to the pre-registrations, deleted it or gave it to someone else. Nothing of
// the work was written; the window shows the records as they stand.
QString entrantGone(const QString &name, bool japanese);
// The same where the window held only a pick of that person or team (nothing
// typed for them): nothing was done for them, and the pick is let go.
QString pickGone(const QString &name, bool japanese);
// Tells entrantGone for each of names, a beep and a message each.
void tellEntrantsGone(Questions &questions, const QStringList &names, bool japanese);
// The players named (joined by commas), who sat in the pods being made in
// the pod management window, can no longer take those seats: another window
// moved them back to the pre-registrations, deleted or dropped them, or gave
// their records to someone else. The pods were not saved; the window shows
// them with those seats empty.
QString podSeatsGone(const QString &names, bool japanese);
// The pair named ("A - B"), whose result was typed for a table of round
// (HeldTable), no longer plays there together: another window paired the
// round anew, or deleted its pairing and left it unpaired (roundUnpaired).
// Nothing was entered; the window shows the tables as they stand.
QString pairGone(int round, const QString &names, bool roundUnpaired, bool japanese);
// The drop box the organiser ticked (checked) or unticked for the player or
// team named, which no longer fits the status another window gave them while
// the results window was open (status: a player status code). The box was
// not laid; the status stays as it is.
QString dropBoxOvertaken(const QString &name, bool checked, int status, int round, bool japanese);
// The table number typed for round, whose table numbers another window
// changed (the start table) while it was typed: nothing was entered, what
// was typed stays, and the table is to be typed again.
QString tableNumbersChanged(int round, const QString &typed, bool japanese);
// The judge named ("number name"), picked for a penalty in the window, is no
// longer among the judges: another window removed him, or put someone else in
// his place. Nothing was recorded; the responsible judge is to be picked
// again.
QString judgeGone(const QString &judge, bool japanese);
// The judge text ("number name") of a recorded penalty shown in the window
// names none of the judges now: a new penalty cannot take him from it.
// Nothing was recorded; the responsible judge is to be picked in the list.
QString judgeNotListed(const QString &judge, bool japanese);
// The recorded penalty of the player named, shown for a correction, which
// another window changed or removed meanwhile (or which no longer names him).
// The correction was not saved; the window shows the penalties as they
// stand.
QString penaltyChanged(const QString &name, bool japanese);

// A setting changed in a window and waiting for its save, which the
// tournament no longer allows: another window moved it on meanwhile (players
// enrolled, results entered, a round paired). Nothing was saved; the window
// shows the setting as it stands.
QString settingOvertaken(const QString &setting, bool japanese);
// The whole of a window's work, which another window's save made no longer
// apply to the tournament (the window is for what the tournament no longer
// is: sanctioned, on match points). Nothing was saved; what was typed stays
// in the window.
QString windowOvertaken(bool japanese);
// The players window, laid out for a tournament that another window has made
// sanctioned meanwhile: each player now needs a membership number (of the
// numbering system named), in the box the window now shows. Nothing was saved.
QString membershipNumberNowAsked(const QString &numberingSystem, bool japanese);
// The new team typed in the new-team form (named by its team name), to be
// pre-registered or enrolled, in a tournament another window paired round 1
// of meanwhile: teams are pre-registered and enrolled only before pairing
// starts. Nothing was stored; the typing stays in the form, and a team is
// added by the team window's button captioned lateEntry.
QString newTeamAfterPairing(const QString &team, const QString &lateEntry, bool japanese);
// The third member typed in the new-team form (named), which teams of two
// no longer ask for since another window set the team size: the typing stays
// in the form, hidden, and is not stored with the team.
QString thirdMemberSetAside(const QString &member, bool japanese);
// A command that closed the other windows first, one of which saved as it
// closed and turned off the setting the command needs: the command stops,
// having changed nothing itself.
QString settingTurnedOff(const QString &command, const QString &setting, bool japanese);

// Pairs made by hand for round, in a tournament another window changed
// meanwhile to draft pods (nowDraftPods: Ordered Pairing's, whose rounds are
// then paired in the pods) or to Swiss pairing (Ordered Pod Pairing's, whose
// pods are then gone). Nothing was written; the window closes.
QString pairingMethodChanged(int round, bool nowDraftPods, bool japanese);
// A command replacing a round's pairing or results, whose window was open
// while another window entered results, dropped, disqualified, deleted or
// entered again someone of that round: changes (RoundSnapshot) says what,
// one sentence each. Nothing of the window's work was saved; the window
// shows the round as it stands (windowStays) or closes.
QString changedBeside(const QStringList &changes, bool windowStays, bool japanese);
// Restore Previous Pairings, whose backup of round pairs entrants (names,
// joined by commas) who can no longer play it: deleted, disqualified or
// dropped since the backup was made. Nothing has been changed.
QString backupPairsUnableToPlay(int round, const QString &names, bool japanese);
// The sources chosen in the pyramid window (names, joined by commas) that
// are no longer finished tournaments of the data folder: another window
// removed or changed them. Nothing was written; the list shows the folder as
// it is now, with the quotas typed for the sources still there.
QString pyramidSourcesGone(const QString &names, bool japanese);

// A pairing window (F7) opened for round, which another window paired, or
// changed the tournament so that round is no longer the one to pair here.
// Nothing was paired; the window closes.
QString pairingWindowOvertaken(int round, bool japanese);

// The tables typed to be swapped, of which table (a number as shown) no
// longer seats the pair it seated when typed: another window paired round
// anew. Nothing was swapped; the window shows the tables as they stand.
QString tablesRepaired(int round, int table, bool japanese);
// The tables of round shown for swapping, whose pairing another window
// deleted: no table of it is left to swap, nothing was swapped here, and the
// window closes.
QString tablesRoundDeleted(int round, bool japanese);

// What the special editors edit, as one element that another window may
// change beside them.
enum class Element { Round, Player, Team, Pod };
// The element of number (with its name, for a player or a team), which the
// edit changed, was changed in another window since the edit began: nothing
// of the edit was saved; the editor shows what is saved.
QString editOvertaken(Element element, int number, const QString &name, bool japanese);
// The round whose pairing the edit changed, which another window deleted
// since the edit began (and did not pair again): nothing of the edit was
// saved; the editor shows what is saved.
QString editRoundDeleted(int round, bool japanese);

} // namespace OvertakenWork

} // namespace scv
