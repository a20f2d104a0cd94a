#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace scv {

// What a window's boxes (line edits, text edits, buttons that show a value)
// showed of the records when they were last filled. A box whose text still
// equals it has not been touched by the organiser: it follows the records
// when another window saves (follow()), and its window writes nothing of it
// (isTouched() is false), so no window puts back the copy it opened with
// over what another saved meanwhile. The window owns it; boxes are watched
// through QPointer and may go before it.
class ShownTexts
{
public:
    // Shows text in box and remembers it as what the records hold.
    void show(QWidget *box, const QString &text);
    // The records now hold text: an untouched box shows it; a touched one
    // keeps what the organiser typed (and what it was typed over).
    void follow(QWidget *box, const QString &text);
    // Whether the organiser changed what box shows since it was filled.
    bool isTouched(const QWidget *box) const;
    // Whether any box was changed.
    bool isAnyTouched() const;
    // Whether the records' recordsText for box was saved by another window
    // after the organiser began to change the box here: it is neither what
    // the box showed of the records then, nor what the box shows now.
    bool isSavedMeanwhile(const QWidget *box, const QString &recordsText) const;
    // What the organiser typed in box stays, to be saved over recordsText
    // (saved meanwhile), which his typing is now taken to change.
    void typedOver(QWidget *box, const QString &recordsText);
    // What the box shows now stands in the records (its window saved it).
    void settle(QWidget *box);
    // Every box shown stands in the records.
    void settleAll();

    // The text a box shows: QLineEdit, QPlainTextEdit, QTextEdit, a button or a label.
    static QString textOf(const QWidget *box);
    static void setTextOf(QWidget *box, const QString &text);

private:
    struct Shown
    {
        QPointer<QWidget> box;
        QString text;
    };
    QHash<const QWidget *, Shown> m_shown;
};

} // namespace scv
