/*
 * Words the notices a window shows when another window has changed the tournament under its
 * unsaved work. The message functions are pure: they take the facts as arguments, pick the
 * Japanese or English text by a flag and return it, with a carriage return as line break. Deciding
 * that work is overtaken, and dropping or keeping it, is left to the caller, so the flags passed
 * must agree with what the window then does. Only tellEntrantsGone shows anything itself, and
 * texts() and nameOf list the kinds of notice by name.
 */
#include "common/OvertakenWork.h"

#include "files/TournamentData.h"
#include "ports/Questions.h"

namespace scv::OvertakenWork {

using namespace Qt::StringLiterals;

QList<Text> texts()
{
    // Every value has its name (the switch of nameOf leaves none out): the
    // first value without one is past the last.
    QList<Text> all;
    // The values must run without gaps from 0. A value that nameOf does not know ends the loop, so
    // it and every value after it would be absent from the list.
    for (int t = 0; !nameOf(static_cast<Text>(t)).isEmpty(); ++t)
        all << static_cast<Text>(t);
    return all;
}

// The empty result for an unknown value is the end mark texts() relies on, so no case may return
// an empty name.
QString nameOf(Text text)
{
    switch (text) {
    case Text::RoundPairing:
        return u"roundPairing"_s;
    case Text::RoundDeleted:
        return u"roundDeleted"_s;
    case Text::PlayoffDraw:
        return u"playoffDraw"_s;
    case Text::EntrantGone:
        return u"entrantGone"_s;
    case Text::PickGone:
        return u"pickGone"_s;
    case Text::PodSeatsGone:
        return u"podSeatsGone"_s;
    case Text::PairGone:
        return u"pairGone"_s;
    case Text::DropBoxOvertaken:
        return u"dropBoxOvertaken"_s;
    case Text::TableNumbersChanged:
        return u"tableNumbersChanged"_s;
    case Text::JudgeGone:
        return u"judgeGone"_s;
    case Text::JudgeNotListed:
        return u"judgeNotListed"_s;
    case Text::PenaltyChanged:
        return u"penaltyChanged"_s;
    case Text::SettingOvertaken:
        return u"settingOvertaken"_s;
    case Text::WindowOvertaken:
        return u"windowOvertaken"_s;
    case Text::MembershipNumberNowAsked:
        return u"membershipNumberNowAsked"_s;
    case Text::NewTeamAfterPairing:
        return u"newTeamAfterPairing"_s;
    case Text::ThirdMemberSetAside:
        return u"thirdMemberSetAside"_s;
    case Text::SettingTurnedOff:
        return u"settingTurnedOff"_s;
    case Text::PairingMethodChanged:
        return u"pairingMethodChanged"_s;
    case Text::ChangedBeside:
        return u"changedBeside"_s;
    case Text::BackupPairsUnableToPlay:
        return u"backupPairsUnableToPlay"_s;
    case Text::PyramidSourcesGone:
        return u"pyramidSourcesGone"_s;
    case Text::PairingWindowOvertaken:
        return u"pairingWindowOvertaken"_s;
    case Text::TablesRepaired:
        return u"tablesRepaired"_s;
    case Text::TablesRoundDeleted:
        return u"tablesRoundDeleted"_s;
    case Text::EditOvertaken:
        return u"editOvertaken"_s;
    case Text::EditRoundDeleted:
        return u"editRoundDeleted"_s;
    }
    return {};
}

// Joins two independent choices: wasPaired decides whether the round was changed or newly paired
// elsewhere, and windowStays decides whether the ending announces a refreshed window or a closing
// one.
QString roundPairing(int round, bool wasPaired, bool windowStays, bool japanese)
{
    if (japanese) {
        const QString what = wasPaired ? u"ラウンド %1 の対戦は、この画面を開いている間にほかの画面で変更されました。"_s
                                       : u"ラウンド %1 は、この画面を開いている間にほかの画面で対戦が組まれました。"_s;
        return what.arg(round) + u"\rこの画面で組んだ対戦は保存されていません。"_s +
               (windowStays ? u"画面には現在のラウンドの対戦を表示します。"_s : u"この画面を閉じます。"_s);
    }
    const QString what = wasPaired ? u"The pairing of round %1 was changed in another window while this one was open."_s
                                   : u"Round %1 was paired in another window while this one was open."_s;
    // The round number is filled into the first part only, before the endings are added; they have
    // no place markers.
    return what.arg(round) + u"\rThe pairs made here have not been saved; "_s +
           (windowStays ? u"the window now shows the round as it stands."_s : u"the window closes."_s);
}

QString roundDeleted(int round, bool windowStays, bool japanese)
{
    if (japanese)
        return u"ラウンド %1 の対戦は、この画面を開いている間にほかの画面で削除され、まだ組まれていません。"_s.arg(
                   round) +
               u"\rこの画面で組んだ対戦は保存されていません。"_s +
               (windowStays ? u"画面には現在のラウンドを表示します。"_s : u"この画面を閉じます。"_s);
    // Adjacent literals become one string before arg runs, so the marker is filled although the
    // text spans two source lines. The ending is added after that.
    return u"The pairing of round %1 was deleted in another window while this one was open, and the round has not "
           u"been paired again.\rThe pairs made here have not been saved; "_s.arg(round) +
           (windowStays ? u"the window now shows the round as it stands."_s : u"the window closes."_s);
}

// Chooses between the two round notices by comparing the round with the tournament's current one.
// If round 5 was paired when the window opened and the current round is now 4, its pairing was
// deleted; at 5 or later it was changed. A round not paired at opening cannot have been deleted,
// so it goes to roundPairing whatever the current round is.
QString roundPairingBeside(int round, bool wasPaired, int currentRound, bool windowStays, bool japanese)
{
    return wasPaired && currentRound < round ? roundDeleted(round, windowStays, japanese)
                                             : roundPairing(round, wasPaired, windowStays, japanese);
}

// The change lines come ready worded, in the language chosen, and each gets its own line. They are
// joined on with + and not through arg, so a percent sign inside one stays as it is. The caller
// should have at least one change, since an empty list leaves a blank line after the introduction.
QString changedBeside(const QStringList &changes, bool windowStays, bool japanese)
{
    if (japanese)
        return u"この画面を開いている間に、ほかの画面で次の変更がありました。\r"_s + changes.join(u'\r') +
               u"\rこの画面の変更は保存されていません。"_s +
               (windowStays ? u"画面には現在のラウンドを表示します。必要なら変更をやり直してください。"_s
                            : u"この画面を閉じます。"_s);
    return u"While this window was open, another window changed the round it replaces:\r"_s + changes.join(u'\r') +
           u"\rNothing of this window's work has been saved; "_s +
           (windowStays ? u"the window now shows the round as it stands: make the changes again if they still apply."_s
                        : u"the window closes."_s);
}

QString backupPairsUnableToPlay(int round, const QString &names, bool japanese)
{
    if (japanese)
        return u"ラウンド %1 のバックアップの組み合わせには、バックアップの後に削除、失格、またはドロップした %2 "
               u"が含まれています。\r何も変更されていません。ラウンド %1 は今の組み合わせのままです。"
               u"組み合わせ直す場合は、ラウンドの組み合わせを削除して新しく組んでください。"_s.arg(round)
                   .arg(names);
    // The first arg fills both places of %1 with the round, the second fills %2 with the names.
    // The names go in last, so no later arg can take a percent sign in a name for a marker.
    return u"The backup pairing of round %1 pairs %2, deleted, disqualified or dropped since the backup was made."
           u"\rNothing has been changed: round %1 keeps its pairing. To pair the round without them, delete its "
           u"pairing and pair it anew."_s.arg(round)
               .arg(names);
}

// The text tells the user that the list has been refreshed and that the quotas of the remaining
// tournaments were kept, so the caller has to do both when it shows this.
QString pyramidSourcesGone(const QString &names, bool japanese)
{
    if (japanese)
        return u"選んだトーナメント %1 は、データフォルダーの終了したトーナメントにもうありません"
               u"（ほかの画面で削除または変更されました）。\rファイルは作成されていません。"
               u"一覧には今のデータフォルダーのトーナメントを表示します。入力した人数は残っているトーナメントに"
               u"残しています。確認してからもう一度ファイルを作成してください。"_s.arg(names);
    return u"The tournament %1 chosen here is no longer a finished tournament of the data folder: another window "
           u"removed or changed it.\rNo file has been made. The list now shows the tournaments of the data folder "
           u"as they are, with the quotas typed for those still there: check them and make the file again."_s.arg(
               names);
}

// Has no choice of ending, because the window stays open with the new draw. The click is dropped
// and not carried over, as the bracket it was aimed at is gone.
QString playoffDraw(bool japanese)
{
    if (japanese)
        return u"この画面を開いている間に、ほかの画面で新しいトーナメント表が作られました。"
               u"\rクリックは記録されていません。画面には新しいトーナメント表を表示します。"_s;
    return u"A new draw was made in another window while this bracket was shown."
           u"\rThe click has not been recorded; the window now shows the new draw."_s;
}

// For work typed for one entrant. The name stands in the text twice and the single arg fills both
// places.
QString entrantGone(const QString &name, bool japanese)
{
    if (japanese)
        return u"%1 は、この画面を開いている間にほかの画面で移動、削除、または別の登録に置き換えられました。"
               u"\r%1 についてこの画面で入力した内容は保存されていません。画面には現在の登録内容を表示します。"_s.arg(
                   name);
    return u"%1 was moved, deleted or replaced in another window while this one was open."
           u"\rWhat was typed here for %1 has not been saved; the window now shows the records as they stand."_s.arg(
               name);
}

// For an entrant who was only picked, with nothing typed: the ending speaks of a released pick
// instead of lost input, so the caller has to clear the selection.
QString pickGone(const QString &name, bool japanese)
{
    if (japanese)
        return u"この画面で選択した %1 は、この画面を開いている間にほかの画面で移動、削除、または別の登録に置き換えられ"
               u"ました。\r%1 については何も行っていません。選択を解除し、画面には現在の登録内容を表示します。"_s.arg(
                   name);
    return u"%1, picked here, was moved, deleted or replaced in another window while this one was open."
           u"\rNothing has been done for %1; the pick is let go and the window now shows the records as they stand."_s
               .arg(name);
}

// Gives every name its own beep and message, in the order of the list; an empty list does nothing.
// The wording is that of entrantGone, so it suits entrants for whom something was typed.
void tellEntrantsGone(Questions &questions, const QStringList &names, bool japanese)
{
    for (const QString &name : names) {
        questions.beep();
        questions.message(0, entrantGone(name, japanese), Questions::Icon::Exclamation);
    }
}

// Takes all names as one finished text and makes one message of them, unlike tellEntrantsGone. The
// pods are refused as a whole, even when only one seat is affected, and the window goes on with
// those seats empty.
QString podSeatsGone(const QString &names, bool japanese)
{
    if (japanese)
        return u"%1 は、この画面を開いている間にほかの画面で事前登録に戻された、削除された、退出した、"
               u"または別の登録に置き換えられたため、このポッドの席には座れません。"
               u"\rポッドは保存されていません。画面にはその席を空けたポッドを表示します。"_s.arg(names);
    return u"%1 can no longer sit in these pods: moved back to the pre-registrations, deleted, dropped or replaced "
           u"in another window while this one was open.\rThe pods have not been saved; the window now shows them "
           u"with those seats empty."_s.arg(names);
}

// For a judge who was there when the window opened and has since been removed or replaced. The
// penalty is not recorded, and the user must choose a judge again.
QString judgeGone(const QString &judge, bool japanese)
{
    if (japanese)
        return u"審判 %1 は、この画面を開いている間にほかの画面で削除されたか、別の審判に置き換えられました。"
               u"\rペナルティは記録されていません。担当の審判を選び直してください。"_s.arg(judge);
    return u"The judge %1 was removed or replaced in another window while this one was open."
           u"\rNothing has been recorded; please select the responsible judge again."_s.arg(judge);
}

// For a judge named by the penalty on display but absent from the present list. It makes no
// statement about another window, since the absence may have a different cause.
QString judgeNotListed(const QString &judge, bool japanese)
{
    if (japanese)
        return u"審判 %1 は、いまの審判の一覧にいません。"
               u"\rペナルティは記録されていません。担当の審判を一覧から選んでください。"_s.arg(judge);
    return u"The judge %1 of the penalty shown is not among the judges now."
           u"\rNothing has been recorded; please select the responsible judge in the list."_s.arg(judge);
}

// The two cases need different advice. With the round unpaired there is no table to show, so the
// user is told to enter the result after the round is paired again; with the round paired anew,
// the window shows the present tables.
QString pairGone(int round, const QString &names, bool roundUnpaired, bool japanese)
{
    if (roundUnpaired) {
        if (japanese)
            return u"ラウンド %1 の対戦は、この画面を開いている間にほかの画面で削除され、まだ組まれていないため、"
                   u"%2 の対戦はありません。\r入力した結果は記録されていません。ラウンド %1 を組み直した後、"
                   u"二人が対戦するテーブルで結果を入力してください。"_s.arg(round)
                       .arg(names);
        // The English sentence begins with %2, yet the round is still passed first: arg fills the
        // lowest marker number left, not the first one in the text. The same two calls therefore
        // serve both languages.
        return u"%2 no longer play each other in round %1: the pairing of round %1 was deleted in another window "
               u"while this one was open, and the round has not been paired again.\rThe result typed for them has not "
               u"been entered; once round %1 is paired again, enter it at the table where they play."_s.arg(round)
                   .arg(names);
    }
    if (japanese)
        return u"ラウンド %1 の %2 の対戦は、この画面を開いている間にほかの画面で組み直されました。"
               u"\r入力した結果は記録されていません。画面には現在の対戦を表示します。"_s.arg(round)
                   .arg(names);
    return u"%2 no longer play each other in round %1: the round was paired anew in another window while this one "
           u"was open.\rThe result typed for them has not been entered; the window now shows the tables as they stand."_s
               .arg(round)
               .arg(names);
}

namespace {

// Puts a player status into words. The named status values must be tested first, because whatever
// remains is read as the round after which the player dropped: a status of 3 gives "dropped after
// round 3".
QString statusWords(int status, bool japanese)
{
    if (status == PlayerStatus::Disqualified)
        return japanese ? u"失格"_s : u"disqualified"_s;
    if (status == PlayerStatus::Deleted)
        return japanese ? u"削除"_s : u"deleted"_s;
    if (status == PlayerStatus::MissedCut)
        return japanese ? u"カット外"_s : u"out of the cut"_s;
    if (status == PlayerStatus::Active)
        return japanese ? u"参加中"_s : u"active"_s;
    return japanese ? u"ラウンド %1 でドロップ"_s.arg(status) : u"dropped after round %1"_s.arg(status);
}

} // namespace

// The two languages number their markers differently. In Japanese %3 is the round and %4 the
// action, in English %3 is the tick state and %4 the round, so the arg calls stand in a different
// order in each branch and must be changed together with their text.
QString dropBoxOvertaken(const QString &name, bool checked, int status, int round, bool japanese)
{
    if (japanese)
        return u"%1 の状態は、この画面を開いている間にほかの画面で変更されました（現在: %2）。"
               u"\rラウンド %3 の%4は適用されていません。%1 の状態は変わりません。"_s.arg(name)
                   .arg(statusWords(status, true))
                   .arg(round)
                   .arg(checked ? u"ドロップ"_s : u"ドロップの取り消し"_s);
    // The status words fill both places of %2, so the message gives the present state and confirms
    // that it stays.
    return u"%1 was changed in another window while this one was open (now %2)."
           u"\rThe drop box %3 for round %4 here no longer fits and has not been applied; %1 stays %2."_s.arg(name)
               .arg(statusWords(status, false))
               .arg(checked ? u"ticked"_s : u"unticked"_s)
               .arg(round);
}

// The typed table number is a text and is shown just as it was entered. Since it may now mean
// another table, the result is refused and the number has to be typed again before it.
QString tableNumbersChanged(int round, const QString &typed, bool japanese)
{
    if (japanese)
        return u"テーブル %2 を入力している間に、ラウンド %1 "
               u"のテーブル番号がほかの画面で変更されました（開始テーブル）。"
               u"\r結果は記録されていません。テーブル番号を入力し直してから、結果を入力してください。"_s.arg(round)
                   .arg(typed);
    return u"The table numbers of round %1 were changed in another window (the start table) after table %2 was "
           u"typed here.\rNothing has been entered. Type the table number again, then the result."_s.arg(round)
               .arg(typed);
}

// For a single setting, named in quotation marks. The window goes back to the stored value, so the
// user's choice is lost.
QString settingOvertaken(const QString &setting, bool japanese)
{
    if (japanese)
        return u"「%1」をこの画面で変更した後に、ほかの画面で大会が進められたため、この変更はできなくなりました。"
               u"\r何も保存されていません。画面には現在の「%1」を表示します。"_s.arg(setting);
    return u"The tournament went on in another window after \"%1\" was changed here, and the change no longer fits it."
           u"\rNothing has been saved; the window now shows \"%1\" as it stands."_s.arg(setting);
}

// For a window whose changes as a whole no longer fit. In contrast to settingOvertaken the input
// stays on screen, so the caller must not reload the fields after showing this.
QString windowOvertaken(bool japanese)
{
    if (japanese)
        return u"この画面を開いている間にほかの画面で大会が変更されたため、この画面での変更は大会に合わなくなりました。"
               u"\r何も保存されていません。入力した内容はこの画面に残っています。"_s;
    return u"The tournament was changed in another window while this one was open, and what was changed here no "
           u"longer fits it.\rNothing has been saved; what was typed stays in this window."_s;
}

// The name of the numbering system appears twice and one arg fills both. The text points to a box
// "now shown", so the window must reveal that box when it gives this message.
QString membershipNumberNowAsked(const QString &numberingSystem, bool japanese)
{
    if (japanese)
        return u"この画面を開いている間にほかの画面で公認大会に変更されたため、"
               u"各プレイヤーに %1 番号が必要になりました。"
               u"\r表示された %1 の欄に入力してください。何も保存されていません。"_s.arg(numberingSystem);
    return u"The tournament was made sanctioned in another window while this one was open: every player now needs "
           u"a %1 number.\rType it in the %1 box now shown; nothing has been saved."_s.arg(numberingSystem);
}

// The two-argument arg fills both markers in one pass, so a "%2" inside the team's name is left
// alone; two chained calls would replace it. lateEntry is the label of the command the user is
// sent to and should match that command's wording on screen.
QString newTeamAfterPairing(const QString &team, const QString &lateEntry, bool japanese)
{
    if (japanese)
        return u"この画面で %1 を入力している間に、ほかの画面でラウンド 1 の対戦が組まれました。"
               u"チームの事前登録と登録は、対戦が始まる前にしかできません。"
               u"\r%1 は保存されていません。入力した内容はこの画面に残っています。"
               u"チームを加えるには、チーム管理画面の「%2」を使ってください。"_s.arg(team, lateEntry);
    return u"Round 1 was paired in another window while %1 was typed here: teams are pre-registered and enrolled "
           u"only before pairing starts.\r%1 has not been stored; what was typed stays in this window. To add a team "
           u"now, use %2 in the team window."_s.arg(team, lateEntry);
}

// The typed data is hidden, not discarded: it is left out when the team is stored and reappears if
// teams go back to three. The caller must therefore keep the fields filled.
QString thirdMemberSetAside(const QString &member, bool japanese)
{
    if (japanese)
        return u"チームの人数が 2 人になったため、新しいチームの画面で入力した"
               u" 3 人目のメンバー %1 は使われなくなりました。"
               u"\r入力した内容は画面に隠れたまま残り、チームを保存してもこのメンバーは保存されません。"
               u"3 人に戻すと再び表示されます。"_s.arg(member);
    return u"Teams are of two now: the third member typed in the new-team window, %1, is no longer asked for."
           u"\rWhat was typed stays there, hidden, and is not stored with the team; it shows again with teams of "
           u"three."_s.arg(member);
}

// For a command that closes windows before it runs: saving one of them switched off the setting
// the command needs. It may be shown only before the command has changed anything, because the
// text says so.
QString settingTurnedOff(const QString &command, const QString &setting, bool japanese)
{
    if (japanese)
        return u"%1 を中止します：このコマンドのために閉じた画面の保存で「%2」がオフになりました。"
               u"\rこのコマンドでは何も変更されていません。"_s.arg(command, setting);
    return u"%1 stops: \"%2\" was turned off by a window saved as it closed for this command."
           u"\rThe command has changed nothing."_s.arg(command, setting);
}

// One text covers a changed and a removed penalty, so the caller need not tell them apart. The
// correction is dropped and the display reloaded.
QString penaltyChanged(const QString &name, bool japanese)
{
    if (japanese)
        return u"%1 のペナルティは、この画面に表示している間にほかの画面で変更または削除されました。"
               u"\r修正は保存されていません。画面には現在のペナルティを表示します。"_s.arg(name);
    return u"The penalty of %1 shown here was changed or removed in another window while this one was open."
           u"\rThe correction has not been saved; the window now shows the penalties as they stand."_s.arg(name);
}

// nowDraftPods gives the direction of the change, true for a switch to draft pods and false for a
// switch to Swiss pairing. Either way this window can no longer pair the round, so the ending is
// fixed and the window closes.
QString pairingMethodChanged(int round, bool nowDraftPods, bool japanese)
{
    if (japanese) {
        const QString what =
            nowDraftPods
                ? u"この画面を開いている間に、ほかの画面でトーナメントがドラフトポッドに変更されました。"
                  u"ラウンド %1 はポッドの中で組み合わせるため、この画面では組み合わせできません。"_s
                : u"この画面を開いている間に、ほかの画面でトーナメントがスイス式に変更され、ポッドはなくなりました。"
                  u"ラウンド %1 はこの画面では組み合わせできません。"_s;
        return what.arg(round) + u"\rこの画面で組んだ対戦は保存されていません。この画面を閉じます。"_s;
    }
    const QString what = nowDraftPods ? u"Round %1 can no longer be paired here: the tournament was changed to draft "
                                        u"pods in another window while this one was open, and its rounds are paired "
                                        u"in their pods."_s
                                      : u"Round %1 can no longer be paired here: the tournament was changed to Swiss "
                                        u"pairing in another window while this one was open, and its pods are gone."_s;
    return what.arg(round) + u"\rThe pairs made here have not been saved; the window closes."_s;
}

// Names both possible causes, a pairing made elsewhere or a changed tournament, so the caller only
// has to know that the round is no longer the one to pair. The window closes and pairing starts
// afresh from F7.
QString pairingWindowOvertaken(int round, bool japanese)
{
    if (japanese)
        return u"この画面を開いている間に、ほかの画面でラウンド %1 の対戦が組まれたか、トーナメントが変更されました。"
               u"\rここでは何も組み合わせていません。この画面を閉じます。組み合わせ（F7）から、"
               u"現在の状態で組み合わせてください。"_s.arg(round);
    return u"Round %1 is no longer the round to pair here: another window paired it, or changed the tournament, "
           u"while this one was open.\rNothing has been paired here; the window closes. Pairing (F7) pairs the "
           u"tournament as it now stands."_s.arg(round);
}

// Round and table are both plain numbers, so swapping them at a call goes unnoticed by the
// compiler: round comes first and fills %1, table fills %2, although the English text mentions the
// table first.
QString tablesRepaired(int round, int table, bool japanese)
{
    if (japanese)
        return u"ラウンド %1 のテーブル %2 の対戦は、この画面を開いている間にほかの画面で組み直されました。"
               u"\rテーブルは入れ替えていません。画面には現在のテーブルを表示します。"_s.arg(round)
                   .arg(table);
    return u"Table %2 of round %1 no longer seats the pair it seated when its number was typed: the round was "
           u"paired anew in another window while this one was open.\rNothing has been swapped; the window now "
           u"shows the tables as they stand."_s.arg(round)
               .arg(table);
}

// The counterpart of tablesRepaired for a round without any pairing: there are no tables to show,
// so the window closes instead of refreshing.
QString tablesRoundDeleted(int round, bool japanese)
{
    if (japanese)
        return u"ラウンド %1 の対戦は、この画面を開いている間にほかの画面で削除されました。"
               u"\r入れ替えるテーブルがなく、テーブルは入れ替えていません。この画面を閉じます。"_s.arg(round);
    return u"The pairing of round %1 was deleted in another window while this one was open: no table of it is left "
           u"to swap.\rNothing has been swapped; the window closes."_s.arg(round);
}

// Builds the subject of the sentence first and then adds the shared ending. The name is used only
// for a player or a team; for a round or a pod it is ignored and may be empty.
QString editOvertaken(Element element, int number, const QString &name, bool japanese)
{
    QString what;
    switch (element) {
    case Element::Round:
        what = (japanese ? u"ラウンド %1"_s : u"Round %1"_s).arg(number);
        break;
    case Element::Player:
        // The parentheses make arg work on whichever language was chosen; without them it would
        // apply to the English text alone. Number 12 gives "Player 12 (name)" with the name passed
        // in.
        what = (japanese ? u"選手 %1 (%2)"_s : u"Player %1 (%2)"_s).arg(number).arg(name);
        break;
    case Element::Team:
        what = (japanese ? u"チーム %1 (%2)"_s : u"Team %1 (%2)"_s).arg(number).arg(name);
        break;
    case Element::Pod:
        what = (japanese ? u"ポッド %1"_s : u"Pod %1"_s).arg(number);
        break;
    }
    if (japanese)
        return what + u" は、この編集を始めてからほかの画面で変更されたため、編集は保存されていません。"
                      u"エディターには保存されている内容を表示します。"_s;
    return what + u" was changed in another window since this edit began, so the edit has not been saved. The "
                  u"editor now shows what is saved."_s;
}

// Separate from editOvertaken because the round has lost its pairing altogether, and the general
// wording would only say that it was changed.
QString editRoundDeleted(int round, bool japanese)
{
    if (japanese)
        return u"ラウンド %1 の対戦は、この編集を始めてからほかの画面で削除されたため、編集は保存されていません。"
               u"エディターには保存されている内容を表示します。"_s.arg(round);
    return u"The pairing of round %1 was deleted in another window since this edit began, so the edit has not been "
           u"saved. The editor now shows what is saved."_s.arg(round);
}

} // namespace scv::OvertakenWork
