/*
 * Builds the sentences that tell the organiser what a box takes, and shows one when a closing is
 * asking. boxName cleans a caption so that it can be quoted as the box argument of the sentence
 * functions. These only build text and check no input; the caller has already found the fault.
 * tellAtClosing joins such a sentence to the common ending through told and shows it as a message.
 */
#include "common/ClosingStops.h"

#include "ports/Questions.h"

namespace scv::ClosingStops {

using namespace Qt::StringLiterals;

QString boxName(const QString &caption)
{
    QString box;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A doubled ampersand stands for a real one: the first is skipped and the second kept, so
        // R&&D gives R&D, while &Name gives Name. An ampersand at the very end has nothing to mark
        // and stays.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        box += caption.at(i);
    }
    box = box.simplified();
    // simplified has already removed blanks after the colon, so the colon is now the last
    // character. The full-width form ends Japanese captions. A blank before the colon is left over
    // here and goes with the final trimmed.
    while (box.endsWith(u':') || box.endsWith(u'\uff1a'))
        box.chop(1);
    return box.trimmed();
}

QString wholeNumber(const QString &box, int low, int high, bool japanese)
{
    // Tested before the range sentence, so limits of 4 and 4 read "takes 4" and not "from 4 to 4".
    if (low == high)
        return japanese ? u"「%1」には %2 を入力してください。"_s.arg(box).arg(low)
                        : u"\"%1\" takes %2."_s.arg(box).arg(low);
    if (low > high)
        return japanese ? u"「%1」には整数を入力してください。"_s.arg(box) : u"\"%1\" takes a whole number."_s.arg(box);
    return japanese ? u"「%1」には %2 から %3 までの整数を入力してください。"_s.arg(box).arg(low).arg(high)
                    : u"\"%1\" takes a whole number from %2 to %3."_s.arg(box).arg(low).arg(high);
}

QString number(const QString &box, bool japanese)
{
    return japanese ? u"「%1」には数値を入力してください。"_s.arg(box) : u"\"%1\" takes a number."_s.arg(box);
}

QString characters(const QString &box, int count, bool japanese)
{
    return japanese ? u"「%1」には %2 文字以上を入力してください。"_s.arg(box).arg(count)
                    : u"\"%1\" takes at least %2 characters."_s.arg(box).arg(count);
}

QString countryCode(const QString &box, bool japanese)
{
    return japanese ? u"「%1」には国コード表にある2文字の国コードを入力してください。"_s.arg(box)
                    : u"\"%1\" takes a two-letter code of the country table."_s.arg(box);
}

QString formatNotChosen(bool japanese)
{
    return japanese ? u"フォーマットが選ばれていません。一覧のフォーマットをダブルクリックして選んでください。"_s
                    : u"No format has been chosen: choose one by a double-click in the list of formats."_s;
}

QString membershipNumber(const QString &box, bool japanese)
{
    return japanese ? u"「%1」には4桁から8桁の会員番号を入力するか、空欄にしてください。"_s.arg(box)
                    : u"\"%1\" takes a membership number of 4 to 8 digits, or nothing."_s.arg(box);
}

QString regionCode(const QString &box, bool japanese)
{
    return japanese ? u"「%1」には2文字か3文字の地域コードを入力するか、空欄にしてください。"_s.arg(box)
                    : u"\"%1\" takes a region code of 2 or 3 characters, or nothing."_s.arg(box);
}

QString usPostalCode(const QString &box, bool japanese)
{
    return japanese ? u"米国のイベントでは、「%1」に5桁の数字を入力してください。"_s.arg(box)
                    : u"\"%1\" takes five digits for an event in the US."_s.arg(box);
}

QString sanctioningNumberPart(int part, bool japanese)
{
    if (part == 1)
        return japanese ? u"公認番号の1番目の部分には、数字か、W と数字1桁を入力してください。"_s
                        : u"The first part of the sanctioning number takes a number, or W and one digit."_s;
    if (japanese)
        return u"公認番号の%1番目の部分には、0 以外の数字を入力してください。"_s.arg(part);
    // English needs an ordinal word where the Japanese sentence takes the digit; a part other than
    // 1 or 2 reads as third.
    return u"The %1 part of the sanctioning number takes a number other than 0."_s.arg(part == 2 ? u"second"_s
                                                                                                 : u"third"_s);
}

QString noLocalPlayerSavable(bool japanese)
{
    return japanese ? u"保存できる行がありません。1000 から 99999999 までの会員番号のある行だけが保存されます。"
                      u"\r会員番号を入力するか、変更を保存せずに閉じてください。"_s
                    : u"No row of the list can be saved: a row is saved with a membership number from 1000 to "
                      u"99999999.\rType the membership numbers, or leave the list without saving it."_s;
}

QString told(const QString &need, bool japanese)
{
    return need + (japanese ? u"\r画面は入力した内容のまま開いています。修正してから、もう一度操作してください。"_s
                            : u"\rThe window stays open with what was typed: correct it, then try again."_s);
}

bool isClosing(const Questions &questions)
{
    return questions.asker() != nullptr;
}

void tellAtClosing(Questions &questions, const QString &need, bool japanese)
{
    // Without an asker this returns silently, so a window can call it at each failed check,
    // whether or not it is being closed.
    if (isClosing(questions))
        questions.message(0, told(need, japanese), Questions::Icon::Exclamation);
}

} // namespace scv::ClosingStops
