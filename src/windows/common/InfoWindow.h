#pragma once

#include "windows/common/FormBase.h"

class QPlainTextEdit;

namespace scv {

struct ProgramContext;

// The shared Info window (object name "frmInfo"): a read-only text in the top
// right corner into which windows of every subsystem write help texts and
// results. The main window loads it on first use and it is deleted when
// closed, so the next use starts again at its start position.
class InfoWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int WidthTwips = 4000;
    static constexpr int HeightTwips = 3000;
    static constexpr int TopTwips = 50;
    static constexpr int RightMarginTwips = 50;

    explicit InfoWindow(const ProgramContext &context, QWidget *parent = nullptr);

    // Replaces the text (catalogue text: CR and CR LF become line breaks).
    void setText(const QString &text);
    // Adds a paragraph after two line breaks.
    void appendParagraph(const QString &text);
    QString text() const;
    QPlainTextEdit *textBox() const { return m_text; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *m_text = nullptr;
};

} // namespace scv
