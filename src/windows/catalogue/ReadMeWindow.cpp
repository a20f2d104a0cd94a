/*
 * Shows one ReadMe chapter at a time in a read-only text field, with a scroll bar beside it that
 * turns the chapters. The value of that bar is the only record of the current chapter: showChapter
 * sets it, and its valueChanged signal makes writeChapter replace the text.
 */
#include "windows/catalogue/ReadMeWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "catalogue/ReadMeChapters.h"
#include "session/ProgramContext.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace scv {

namespace {

constexpr QRgb DesignGrey = 0xC0C0C0;

} // namespace

ReadMeWindow::ReadMeWindow(const ProgramContext &context, const MessageCatalogue &catalogue,
                           const QString &versionNumber, QWidget *parent)
    : FormBase(parent), m_versionNumber(versionNumber)
{
    setObjectName(QStringLiteral("Help2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setClosedByEscape(true);
    setWindowTitle(catalogue.language() == MessageCatalogue::English ? QStringLiteral("ReadMe")
                                                                     : catalogue.message(645));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text1"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette grey = m_text->palette();
    grey.setColor(QPalette::Base, QColor(DesignGrey));
    m_text->setPalette(grey);

    m_chapterBar = new QScrollBar(Qt::Vertical, this);
    m_chapterBar->setObjectName(QStringLiteral("VScroll1"));
    m_chapterBar->setRange(ReadMeChapters::FirstChapter, ReadMeChapters::LastChapter);
    m_chapterBar->setSingleStep(1);
    m_chapterBar->setPageStep(1);
    m_chapterBar->setGeometry(twipsRect(7200, 2160, 255, 1215));
    // Connected after the range is set, so a value shifted by setRange does not write a chapter
    // during construction.
    connect(m_chapterBar, &QScrollBar::valueChanged, this, [this](int chapter) {
        writeChapter(chapter);
        // The focus goes back to the text, so the keys scroll the chapter and do not turn to
        // another one.
        m_text->setFocus();
    });

    m_text->setGeometry(twipsRect(120, 120, 6975, 5535));
    // resizeEvent uses both the text and the chapter bar, so they are created before the window
    // gets its size.
    resize(twips(WidthTwips), twips(HeightTwips));
    setFormFonts(this, context);
}

void ReadMeWindow::showChapter(int chapter)
{
    // A number outside the range leads to the first chapter; the bar by itself would stop at the
    // nearest end, so one too high would show the last.
    if (chapter < ReadMeChapters::FirstChapter || chapter > ReadMeChapters::LastChapter)
        chapter = ReadMeChapters::FirstChapter;
    if (m_chapterBar->value() == chapter)
        writeChapter(chapter); // no change of value, so no signal: show it all the same
    else
        m_chapterBar->setValue(chapter);
    m_text->setFocus();
}

int ReadMeWindow::chapter() const
{
    return m_chapterBar->value();
}

QString ReadMeWindow::text() const
{
    return m_text->toPlainText();
}

void ReadMeWindow::writeChapter(int chapter)
{
    m_text->setPlainText(displayText(ReadMeChapters::text(chapter, m_versionNumber)));
}

void ReadMeWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    // The text keeps a margin of 700 twips to the right and bottom, the
    // chapter bar 480 twips from the right edge.
    m_text->resize(std::max(0, width() - twips(700)), std::max(0, height() - twips(700)));
    // Only the position across changes; height and distance from the top stay as designed. At a
    // width of 7680 twips the bar stands at its design position of 7200.
    m_chapterBar->move(width() - twips(480), m_chapterBar->y());
}

} // namespace scv
