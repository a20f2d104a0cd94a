/*
 * Remembers, for each box, the text the records last gave it, and tells edits by comparing that
 * with what the box shows now. Filling a box sets the remembered text, following the records moves
 * it only while the box is untouched, and settling takes the present text as the new starting
 * point. Nothing listens for edits: each question reads the widget afresh, so text set from code
 * without passing through here counts as a change too.
 */
#include "windows/common/ShownTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace scv {

QString ShownTexts::textOf(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    // Formatting is left out, so a change of style alone does not make the box touched.
    if (const auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(box))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(box))
        return label->text();
    Q_ASSERT_X(false, "ShownTexts", "a box of a kind that shows no text");
    return {};
}

void ShownTexts::setTextOf(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setPlainText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(box))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(box))
        label->setText(text);
    else
        Q_ASSERT_X(false, "ShownTexts", "a box of a kind that shows no text");
}

void ShownTexts::show(QWidget *box, const QString &text)
{
    if (box == nullptr)
        return;
    setTextOf(box, text);
    // What the box holds now, as a line edit may cut it to its length.
    m_shown.insert(box, Shown{box, textOf(box)});
}

void ShownTexts::follow(QWidget *box, const QString &text)
{
    // For a touched box the remembered text stays the old one as well; isSavedMeanwhile needs it
    // to see that the records have moved on. A box not filled before counts as untouched and is
    // filled here.
    if (box == nullptr || isTouched(box))
        return;
    // A line edit keeps its cursor where the new text allows.
    if (textOf(box) != text)
        show(box, text);
    else
        m_shown.insert(box, Shown{box, text});
}

bool ShownTexts::isTouched(const QWidget *box) const
{
    const auto shown = m_shown.constFind(box);
    // The hash is keyed by address, which outlives the widget; the null QPointer marks an entry
    // whose box is gone.
    if (shown == m_shown.constEnd() || shown->box.isNull())
        return false;
    return textOf(box) != shown->text;
}

bool ShownTexts::isAnyTouched() const
{
    for (auto shown = m_shown.constBegin(); shown != m_shown.constEnd(); ++shown) {
        if (!shown->box.isNull() && textOf(shown->box) != shown->text)
            return true;
    }
    return false;
}

bool ShownTexts::isSavedMeanwhile(const QWidget *box, const QString &recordsText) const
{
    const auto shown = m_shown.constFind(box);
    if (shown == m_shown.constEnd() || shown->box.isNull())
        return false;
    const QString typed = textOf(box);
    // Shown "A", typed "B", records now "C" is a conflict. With records still "A" nobody else
    // saved, and with records "B" both sides agree, so neither counts.
    return typed != shown->text && recordsText != shown->text && recordsText != typed;
}

void ShownTexts::typedOver(QWidget *box, const QString &recordsText)
{
    // After typing "B" over "A" with records at "C", the remembered text becomes "C": the box is
    // still touched, so its "B" gets saved, but it is no longer in conflict.
    if (box != nullptr && m_shown.contains(box))
        m_shown.insert(box, Shown{box, recordsText});
}

void ShownTexts::settle(QWidget *box)
{
    if (box != nullptr)
        m_shown.insert(box, Shown{box, textOf(box)});
}

void ShownTexts::settleAll()
{
    for (auto shown = m_shown.begin(); shown != m_shown.end(); ++shown) {
        // The text is changed in place, so no entry is added or removed while the loop runs over
        // the hash.
        if (!shown->box.isNull())
            shown->text = textOf(shown->box);
    }
}

} // namespace scv
