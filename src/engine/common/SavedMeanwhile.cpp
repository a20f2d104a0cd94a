/*
 * Settles a clash between values typed in this window and values another window saved meanwhile.
 * One function lists the clashing fields in a message, the other shows it and turns the answer
 * into a choice for the caller, which does the saving.
 */
#include "common/SavedMeanwhile.h"

#include <QStringList>

namespace scv::SavedMeanwhile {

using namespace Qt::StringLiterals;

QString text(const QList<Field> &fields, bool japanese)
{
    QStringList lines;
    for (const Field &field : fields) {
        // All three texts go into one arg call, so a "%1" inside a typed value is not taken for a
        // placeholder.
        lines << (japanese ? u"%1：「%2」（この画面の入力：「%3」）"_s : u"%1: \"%2\" (typed here: \"%3\")"_s)
                     .arg(field.caption, field.savedThere.trimmed(), field.typedHere.trimmed());
    }
    if (japanese)
        return u"次の項目は、この画面で変更を始めた後に、ほかの画面で保存されました。\r"_s + lines.join(u'\r') +
               u"\r\r「はい」：この画面の入力で置き換えて保存します。"
               u"\r「いいえ」：ほかの画面で保存された内容を残し、この画面にも表示します。"
               u"\r「キャンセル」：まだ何も保存しません。"_s;
    return u"Another window saved this after you began to change it here:\r"_s + lines.join(u'\r') +
           u"\r\rYes: save what was typed here over it."
           u"\rNo: keep what the other window saved (this window shows it again)."
           u"\rCancel: save nothing yet."_s;
}

Choice ask(Questions &questions, const QList<Field> &fields, bool japanese)
{
    // Without a clash nobody is asked and the save goes ahead.
    if (fields.isEmpty())
        return Choice::Replace;
    switch (questions.message(0, text(fields, japanese), Questions::Icon::Question, Questions::Buttons::YesNoCancel, {},
                              Questions::Answer::Cancel)) {
    case Questions::Answer::Yes:
        return Choice::Replace;
    case Questions::Answer::No:
        return Choice::Keep;
    // Cancel and whatever else is not Yes or No stop the save.
    default:
        return Choice::Stop;
    }
}

} // namespace scv::SavedMeanwhile
