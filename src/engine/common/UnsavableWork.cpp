/*
 * Builds the sentences that tell the organiser why typed work cannot be saved. The functions come
 * in pairs: one names the work, its partner ending in Why gives the reason, and goesAtClosing
 * joins the two into one message. seatTeamDeleted stands apart as a complete message. Each text
 * depends on the arguments alone, and japanese must be the same for both halves of a message.
 */
#include "common/UnsavableWork.h"

namespace scv::UnsavableWork {

using namespace Qt::StringLiterals;

// In English, work opens the sentence and why follows a colon, so work begins with a capital, why
// with a small letter, and why brings its own full stop. With newTeam for Foo and afterPairingWhy
// it reads "The new team Foo cannot be saved: round 1 was paired in another window...".
QString goesAtClosing(const QString &work, const QString &why, bool japanese)
{
    if (japanese)
        return u"%1は保存できません。%2\r入力した内容は保存せずにこの画面とともに閉じ、閉じる処理を続けます。"_s.arg(
            work, why);
    return u"%1 cannot be saved: %2\rThis work goes with the window, unsaved, and the closing goes on."_s.arg(work,
                                                                                                              why);
}

QString tiebreakerOptions(bool japanese)
{
    return japanese ? u"この画面で変更したタイブレーカーの設定"_s : u"The tiebreaker options changed here"_s;
}

QString tiebreakerOptionsWhy(bool japanese)
{
    return japanese ? u"この画面を開いている間にほかの画面でマッチポイント制でなくなりました。"
                      u"この設定はマッチポイント制の大会だけのものです。"_s
                    : u"the tournament was taken off match points in another window while this one was open, and "
                      u"these options are for match points only."_s;
}

QString eventInformation(bool japanese)
{
    return japanese ? u"この画面で変更したイベント情報"_s : u"The event information changed here"_s;
}

QString eventInformationWhy(bool japanese)
{
    return japanese ? u"この画面を開いている間にほかの画面で公認大会でなくなりました。"
                      u"イベント情報は公認大会だけのものです。"_s
                    : u"the tournament was made not sanctioned in another window while this one was open, and the "
                      u"event information is for a sanctioned tournament only."_s;
}

QString newTeam(const QString &team, bool japanese)
{
    return japanese ? u"新しいチーム %1"_s.arg(team) : u"The new team %1"_s.arg(team);
}

QString preRegisteredTeamTyping(const QString &team, bool japanese)
{
    return japanese ? u"事前登録チーム %1 について入力した内容"_s.arg(team)
                    : u"What was typed for the pre-registered team %1"_s.arg(team);
}

// lateEntry goes into the text as it is, so it must match the caption the button shows in the same
// language.
QString afterPairingWhy(const QString &lateEntry, bool japanese)
{
    return japanese
               ? u"入力している間にほかの画面でラウンド 1 の対戦が組まれました。チームの事前登録と登録は、"
                 u"対戦が始まる前にしかできません。チームを加えるには、チーム管理画面の「%1」を使ってください。"_s.arg(
                     lateEntry)
               : u"round 1 was paired in another window while it was typed, and teams are pre-registered and "
                 u"enrolled only before pairing starts. To add a team now, use %1 in the team window."_s.arg(lateEntry);
}

// The places are numbered by argument, not by position: English puts seat %2 before team %1,
// Japanese the reverse. Both names go in by one arg call, so a "%2" within a team's name is not
// replaced.
QString seatTyping(const QString &team, const QString &seat, bool japanese)
{
    return japanese ? u"%1 の席 %2 に入力したプレイヤー"_s.arg(team, seat)
                    : u"The player typed for seat %2 of %1"_s.arg(team, seat);
}

// "he" is the player named by seatTyping, so this reason reads properly only after that text.
QString seatTeamDeletedWhy(bool japanese)
{
    return japanese ? u"入力している間にほかの画面でそのチームが削除されました。"_s
                    : u"the team was deleted in another window while he was typed."_s;
}

QString seatTeamDeleted(const QString &team, const QString &seat, const QString &freePlayer, bool japanese)
{
    if (japanese)
        return u"%1 は、この画面で席 %2 のプレイヤーを入力している間にほかの画面で削除されました。"
               u"\r何も保存されていません。入力した内容は欄に残っています。プレイヤーを登録するには、"
               u"ほかのチームの空いた席をダブルクリックするか、「%3」にチェックを入れてください。"_s.arg(team, seat,
                                                                                                         freePlayer);
    return u"%1 was deleted in another window while a player was typed here for its seat %2."
           u"\rNothing has been stored; what was typed stays in the boxes. To enter the player, double-click an "
           u"empty seat of another team, or tick %3."_s.arg(team, seat, freePlayer);
}

} // namespace scv::UnsavableWork
