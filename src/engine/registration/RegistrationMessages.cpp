/*
 * Words what the registration work has to tell or ask and passes it to the Questions port, whose
 * answer comes back to the caller. Texts come from the catalogue by number or, where it has none,
 * from fixed English and Japanese wordings chosen by the catalogue's language. Some methods show
 * their message at once; those with names ending in Text, and the cannotStoreText pair, only
 * return the words for the caller to show. The static ones take the catalogue as a parameter, so
 * they can be used without an object of this class.
 */
#include "registration/RegistrationMessages.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/FieldText.h"
#include "files/SaveMessages.h"
#include "session/TournamentSession.h"

using namespace Qt::StringLiterals;

namespace scv {

RegistrationMessages::RegistrationMessages(Questions &questions, const MessageCatalogue &catalogue)
    : m_questions(questions), m_catalogue(catalogue)
{
}

QString RegistrationMessages::text(int number) const
{
    return m_catalogue.message(number);
}

// Sends the number along with the text. warn, confirm and askYes all go through here; messages
// whose text is put together from parts call the port directly.
RegistrationMessages::Answer RegistrationMessages::show(int number, Icon icon, Buttons buttons, const QString &title,
                                                        std::optional<Answer> defaultAnswer)
{
    return m_questions.message(number, m_catalogue.message(number), icon, buttons, title, defaultAnswer);
}

void RegistrationMessages::warn(int number)
{
    m_questions.beep();
    show(number, Icon::Exclamation);
}

bool RegistrationMessages::confirm(int number, Icon icon)
{
    // Any answer other than OK counts as a refusal.
    return show(number, icon, Buttons::OkCancel) == Answer::Ok;
}

bool RegistrationMessages::askYes(int number)
{
    return show(number, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

void RegistrationMessages::failure(const Failure &failure)
{
    // Number 0 stands for a failure without a catalogue message: the detail is then shown alone,
    // with no blank in front. With both present, one blank joins them.
    QString shown = failure.messageNumber > 0 ? m_catalogue.message(failure.messageNumber) : QString();
    if (!failure.detail.isEmpty())
        shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + failure.detail;
    m_questions.message(failure.messageNumber, shown, Icon::Exclamation);
}

void RegistrationMessages::beepFailure(const Failure &failure)
{
    m_questions.beep();
    // The parameter hides the method of the same name, so this-> is needed to call it.
    this->failure(failure);
}

void RegistrationMessages::changeNotSaved(const Failure &failure, const TournamentSession &session, bool afterSavedPart)
{
    // Only the detail of the copy is replaced. The message number stays, so the failure's own
    // catalogue message still comes first, followed by the wording about what was or was not
    // saved.
    Failure told = failure;
    told.detail = afterSavedPart || session.actionWrotePart() ? SaveMessages::notSavedAfterPart(failure, isJapanese())
                                                              : SaveMessages::notSaved(failure, isJapanese());
    this->failure(told);
}

void RegistrationMessages::capacityReached(int capacity)
{
    m_questions.beep();
    // Put together here because show can pass only the plain catalogue text. A capacity of 500
    // gives message 347, a line break, "Maximum 500" and message 348; message 349 is the title.
    m_questions.message(347,
                        m_catalogue.message(347) + QLatin1Char('\r') + QStringLiteral("Maximum ") +
                            QString::number(capacity) + m_catalogue.message(348),
                        Icon::Exclamation, Buttons::Ok, m_catalogue.message(349));
}

QString RegistrationMessages::cannotStoreText(const QString &entry) const
{
    return cannotStoreText(m_catalogue, entry);
}

QString RegistrationMessages::cannotStoreText(const MessageCatalogue &catalogue, const QString &typed)
{
    // A control character is shown where it stands, not left unseen.
    const QString entry = FieldText::shown(typed);
    if (catalogue.language() == MessageCatalogue::Japanese)
        return u"「%1」は保存できません。トーナメントファイルに書き込めない文字が含まれています。"
               u"別の文字で入力してください。"_s.arg(entry);
    return u"\"%1\" cannot be stored: the tournament files cannot hold some of its characters. Please type it with "
           u"other characters."_s.arg(entry);
}

QString RegistrationMessages::cannotStoreTextIn(const MessageCatalogue &catalogue, const QString &caption,
                                                const QString &typed, StoredIn file)
{
    // The caption without its access key or a closing colon.
    QString box;
    // Drops the & that marks an access key and copies the character after it unchecked, so "&Name"
    // gives "Name" and "&&" gives a single &. An & at the very end has nothing after it and is
    // kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        box += caption.at(i);
    }
    box = box.trimmed();
    // Captions may end in the ASCII or the full-width colon. The trim before lets a colon followed
    // by blanks be found, and the trim after removes blanks that stood in front of it: "Name : "
    // ends as "Name".
    while (box.endsWith(u':') || box.endsWith(u'\uff1a'))
        box.chop(1);
    box = box.trimmed();
    const QString entry = FieldText::shown(typed);
    const bool localPlayers = file == StoredIn::LocalPlayersFile;
    if (catalogue.language() == MessageCatalogue::Japanese)
        return u"「%1」の「%2」は保存できません。%3に書き込めない文字が含まれています。別の文字で入力してください。"_s
            .arg(box, entry, localPlayers ? u"ローカルプレイヤーのファイル"_s : u"トーナメントファイル"_s);
    return u"%1: \"%2\" cannot be stored: %3 cannot hold some of its characters. Please type it with other "
           u"characters."_s.arg(box, entry, localPlayers ? u"the local players file"_s : u"the tournament files"_s);
}

// Only words the refusal. The typed text is not compared with low and high here, so the caller
// must have found it unacceptable already.
QString RegistrationMessages::outOfRangeText(const MessageCatalogue &catalogue, const QString &caption,
                                             const QString &typed, int low, int high)
{
    const QString box = caption.trimmed();
    const QString entry = FieldText::shown(typed);
    if (catalogue.language() == MessageCatalogue::Japanese)
        return u"「%1」の「%2」は入力できません。%3 から %4 までの整数を入力してください。何も変更されていません。"_s
            .arg(box, entry)
            .arg(low)
            .arg(high);
    return u"%1: \"%2\" cannot be entered: type a whole number from %3 to %4. Nothing has been changed."_s
        .arg(box, entry)
        .arg(low)
        .arg(high);
}

QString RegistrationMessages::teamWithoutTableText(int team, int round) const
{
    // The team's label comes from the catalogue and the rest from the fixed wording, so the
    // sentences below begin with a blank and carry on after the number.
    const QString teamText = m_catalogue.message(777) + QLatin1Char(' ') + QString::number(team);
    if (isJapanese())
        return teamText + u" には、ラウンド %1 のテーブルがありません。何も変更されていません。"_s.arg(round);
    return teamText + u" has no table in round %1: nothing has been changed."_s.arg(round);
}

QString RegistrationMessages::dropWaitsForResultsText(const QString &player) const
{
    if (isJapanese())
        return u"%1 は退出していません。退出の前に結果入力画面の結果を保存しますが、ディスクに保存できませんでした。"
               u"結果入力画面は結果を保持したまま開いています。"
               u"\rディスクの空きを作ってから、もう一度退出させてください。"_s.arg(player);
    return u"%1 has not been dropped: the results entry window saves its results before a drop, and the disk "
           u"refused them; it stays open with them.\rMake room on the disk, then drop the player again."_s.arg(player);
}

QString RegistrationMessages::notEnteredText(const MessageCatalogue &catalogue, const QString &caption)
{
    if (catalogue.language() == MessageCatalogue::Japanese) {
        // An empty caption chooses the wording that names no box. The closing line is the same in
        // both cases.
        const QString where =
            caption.isEmpty()
                ? u"入力した内容を登録できませんでした。"_s
                : u"入力した内容は「%1」の欄で登録できませんでした。カーソルのあるその欄を直してください。"_s.arg(
                      caption);
        return where + u"\r何も変更されていません。画面は開いたままです。"_s;
    }
    const QString where =
        caption.isEmpty()
            ? u"What was typed could not be entered."_s
            : u"What was typed could not be entered: the box \"%1\" needs mending (the cursor stands in it)."_s.arg(
                  caption);
    return where + u"\rNothing has been changed; the window stays open."_s;
}

void RegistrationMessages::entrantGone(const QString &name, bool onlyPicked)
{
    m_questions.beep();
    // Number 0 is passed because the text has no catalogue entry. onlyPicked changes the wording
    // only; the beep and the icon stay the same.
    m_questions.message(
        0, onlyPicked ? OvertakenWork::pickGone(name, isJapanese()) : OvertakenWork::entrantGone(name, isJapanese()),
        Icon::Exclamation);
}

void RegistrationMessages::droppedAfter(int round)
{
    // The catalogue holds no Japanese wording of 1521.
    const QString text = isJapanese() ? u"このプレイヤーは、ラウンド %1 の後に退出しています"_s.arg(round)
                                      : m_catalogue.message(1521) + QString::number(round);
    // The number 1521 is passed in both languages, although the Japanese text does not come from
    // the catalogue.
    m_questions.message(1521, text, Icon::Information);
}

QString RegistrationMessages::noPlayerNumberedText(int number) const
{
    if (isJapanese())
        return u"番号 %1 の登録プレイヤーはいません。何も変更されていません。"
               u"\r登録プレイヤーの番号を入力するか、リストでその行をクリックしてください。"_s.arg(number);
    return u"No enrolled player has the number %1: nothing has been changed."
           u"\rType the number of an enrolled player, or click his line in the list."_s.arg(number);
}

void RegistrationMessages::noPlayerNumbered(int number)
{
    m_questions.beep();
    // Uses the text of noPlayerNumberedText, which a caller can also fetch to show the same words
    // in its own way.
    m_questions.message(0, noPlayerNumberedText(number), Icon::Exclamation);
}

bool RegistrationMessages::isJapanese() const
{
    // Read from the catalogue at each call and not stored, so the wording follows the catalogue's
    // current language. Every language other than Japanese gets the English texts.
    return m_catalogue.language() == MessageCatalogue::Japanese;
}

} // namespace scv
