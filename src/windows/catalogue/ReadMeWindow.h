#pragma once

#include "windows/common/FormBase.h"

class QPlainTextEdit;
class QScrollBar;

namespace scv {

class MessageCatalogue;
struct ProgramContext;

// The ReadMe window ("Help2"): one chapter of the built-in manual in a
// read-only text box, and a small scroll bar whose value is the chapter shown
// (1 to 20), so its arrows step to the previous or next chapter. The chapter
// texts are English in every interface language.
class ReadMeWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int WidthTwips = 7680;
    static constexpr int HeightTwips = 6255;

    ReadMeWindow(const ProgramContext &context, const MessageCatalogue &catalogue, const QString &versionNumber,
                 QWidget *parent = nullptr);

    // Shows the chapter (outside 1..20: chapter 1) and sets the scroll bar to
    // it; also when the window already stands at that chapter.
    void showChapter(int chapter);
    int chapter() const;
    QString text() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void writeChapter(int chapter);

    QString m_versionNumber;
    QPlainTextEdit *m_text = nullptr;
    QScrollBar *m_chapterBar = nullptr;
};

} // namespace scv
