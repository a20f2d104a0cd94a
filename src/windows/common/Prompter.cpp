#include "windows/common/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <optional>

namespace scv {

namespace {

// The frame the window manager adds is not known before a box is shown;
// room is kept for a few pixels each side and a title bar.
const QSize WindowFrame(16, 40);

// The work area of the screen a box opens on: its parent's, else its own.
std::optional<QRect> workAreaFor(const QWidget &box)
{
    const QScreen *screen = box.parentWidget() != nullptr ? box.parentWidget()->screen() : box.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    return screen->availableGeometry();
}

// Centres box on its parent's window (where it opens), moved inside area.
void placeInside(QWidget &box, const QRect &area)
{
    QRect placed(QPoint(0, 0), box.size() + WindowFrame);
    const QWidget *parent = box.parentWidget();
    placed.moveCenter(parent != nullptr && parent->isVisible() ? parent->window()->frameGeometry().center()
                                                               : area.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.top() + area.height() - placed.height()));
    box.move(placed.topLeft());
}

// A word longer than this many characters (a server's reply without blanks)
// is one no box is wide enough for: its text wraps anywhere.
constexpr int LongestWord = 60;

// Whether text holds a word longer than LongestWord; the tags and entities
// of a rich text are no words.
bool hasUnbrokenWord(const QString &text)
{
    const bool rich = Qt::mightBeRichText(text);
    qsizetype wordStart = 0;
    bool inTag = false;
    bool inEntity = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (rich && c == QLatin1Char('<'))
            inTag = true;
        else if (rich && c == QLatin1Char('&'))
            inEntity = true;
        if (c.isSpace())
            wordStart = i + 1;
        else if (!inTag && !inEntity && i - wordStart >= LongestWord)
            return true;
        if (inTag && c == QLatin1Char('>'))
            inTag = false;
        else if (inEntity && (c == QLatin1Char(';') || c.isSpace()))
            inEntity = false;
    }
    return false;
}

// A message box that fits the work area of its screen. A text too tall for
// it (a server's error page, a long list) scrolls inside the box, so that
// the icon and the buttons stay in view; a text that fits shows as in any
// message box. A word too long for any box (a server's reply without
// blanks) wraps anywhere, as it stands: nothing is put into the text to
// break it, so that what is copied from the box is what was said.
class FittedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The message box sizes itself to its whole text here.
        QMessageBox::showEvent(event);
        const std::optional<QRect> area = workAreaFor(*this);
        if (!area)
            return;
        if (hasUnbrokenWord(text())) {
            wrapAnywhere(area->height() - WindowFrame.height());
            placeInside(*this, *area);
            return;
        }
        if (height() + WindowFrame.height() <= area->height())
            return;
        scrollText(area->height() - WindowFrame.height());
        placeInside(*this, *area);
    }

private:
    // The box's text label and the cell of the box's grid it fills.
    struct TextCell
    {
        QGridLayout *grid = nullptr;
        QLabel *label = nullptr;
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
    };

    // Where the text label sits in the box's grid; none when the box is not
    // laid out so, or the label has left the grid.
    std::optional<TextCell> textCell() const
    {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (grid == nullptr || label == nullptr)
            return std::nullopt;
        const int at = grid->indexOf(label);
        if (at < 0)
            return std::nullopt;
        TextCell cell{grid, label};
        grid->getItemPosition(at, &cell.row, &cell.column, &cell.rows, &cell.columns);
        return cell;
    }

    // Shows the text in a read-only text view in the label's place, as wide
    // as the box allows, that wraps a word too long for a line wherever it
    // must, and scrolls when the box would be taller than boxHeight pixels.
    void wrapAnywhere(int boxHeight)
    {
        if (m_view != nullptr)
            return;
        const std::optional<TextCell> cell = textCell();
        if (!cell)
            return;
        QGridLayout *grid = cell->grid;
        QLabel *label = cell->label;
        // The width the box gave its text: from where the label begins to
        // the box's right margin.
        const int textWidth = std::max(width() - label->x() - grid->contentsMargins().right(), 100);
        const int rest = height() - label->height();
        grid->removeWidget(label);
        label->hide();
        m_view = new QTextEdit(this);
        m_view->setObjectName(QStringLiteral("messageText"));
        m_view->setReadOnly(true);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->viewport()->setAutoFillBackground(false);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        if (Qt::mightBeRichText(label->text()))
            m_view->setHtml(label->text());
        else
            m_view->setPlainText(label->text());
        const int bar = m_view->verticalScrollBar()->sizeHint().width();
        m_view->document()->setTextWidth(textWidth - bar);
        const int needed = int(std::ceil(m_view->document()->size().height())) + 2 * m_view->frameWidth();
        const int textHeight = std::max(std::min(needed, boxHeight - rest), fontMetrics().height() * 3);
        m_view->setVerticalScrollBarPolicy(needed > textHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        m_view->setFixedSize(textWidth, textHeight);
        grid->addWidget(m_view, cell->row, cell->column, cell->rows, cell->columns);
        setFixedSize(width(), rest + textHeight);
        m_view->show();
    }

    // Puts the text into a scroll area as wide as the text was, with the
    // height that leaves the box boxHeight pixels high.
    void scrollText(int boxHeight)
    {
        if (m_scroll != nullptr)
            return;
        const std::optional<TextCell> cell = textCell();
        if (!cell)
            return;
        QGridLayout *grid = cell->grid;
        QLabel *label = cell->label;
        // The text's width as the box lays it out at the size it has taken.
        grid->invalidate();
        grid->activate();
        const int labelWidth = label->width();
        const int rest = height() - label->height();
        grid->removeWidget(label);
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("messageText"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_scroll->setWidgetResizable(true);
        m_scroll->setWidget(label);
        grid->addWidget(m_scroll, cell->row, cell->column, cell->rows, cell->columns);
        const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
        const int textHeight = std::max(boxHeight - rest, fontMetrics().height() * 3);
        m_scroll->setFixedSize(labelWidth + bar, textHeight);
        setFixedSize(width() + bar, rest + textHeight);
        m_scroll->show();
    }

    QScrollArea *m_scroll = nullptr;
    QTextEdit *m_view = nullptr;
};

} // namespace

QString displayText(const QString &catalogueText)
{
    QString text = catalogueText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString withoutAccessKey(const QString &caption)
{
    static const QRegularExpression japaneseKey(QStringLiteral("\\(&[^&)]\\)"));
    QString text = caption;
    text.remove(japaneseKey);
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // the marker goes, the character it marks stays ("&&" gives "&")
        plain += text[i];
    }
    return plain;
}

QString filterSuffix(const QString &nameFilter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

Prompter::Answer QtPrompter::showMessage(int, const QString &text, Icon icon, Buttons buttons, const QString &title,
                                         std::optional<Answer> defaultAnswer)
{
    FittedMessageBox box(m_parent);
    box.setWindowTitle(title.isEmpty() ? m_defaultTitle : title);
    box.setText(displayText(text));
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    case Buttons::AbortRetryIgnore:
        box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        break;
    }
    if (defaultAnswer) {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        switch (*defaultAnswer) {
        case Answer::Ok:
            button = QMessageBox::Ok;
            break;
        case Answer::Cancel:
            button = QMessageBox::Cancel;
            break;
        case Answer::Yes:
            button = QMessageBox::Yes;
            break;
        case Answer::No:
            button = QMessageBox::No;
            break;
        case Answer::Retry:
            button = QMessageBox::Retry;
            break;
        case Answer::Abort:
            button = QMessageBox::Abort;
            break;
        case Answer::Ignore:
            button = QMessageBox::Ignore;
            break;
        }
        // An answer the box does not offer leaves the box's own default.
        if (box.button(button) != nullptr)
            box.setDefaultButton(button);
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompter::showInput(int, const QString &prompt, const QString &title,
                                             const QString &defaultText)
{
    QInputDialog dialog(m_parent);
    prepareInputDialog(dialog, title.isEmpty() ? m_defaultTitle : title, prompt, defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void prepareInputDialog(QInputDialog &dialog, const QString &title, const QString &prompt, const QString &defaultText)
{
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    // A long prompt wraps instead of widening the box past the screen.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setWordWrap(true);
    const std::optional<QRect> area = workAreaFor(dialog);
    if (!area)
        return;
    dialog.setMaximumSize(area->size() - WindowFrame);
    dialog.adjustSize();
    placeInside(dialog, *area);
}

void QtPrompter::beep()
{
    QApplication::beep();
}

void QtPrompter::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString QtPrompter::showOpenFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtPrompter::showSaveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    QFileDialog dialog(m_parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes that of the chosen filter, as
    // "Text files (*.txt)" promises; "All files (*)" adds none.
    const auto takeSuffixOf = [&dialog](const QString &nameFilter) {
        dialog.setDefaultSuffix(filterSuffix(nameFilter));
    };
    takeSuffixOf(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString QtPrompter::showExistingFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

std::optional<QFont> QtPrompter::showFont(const QFont &initial, const QString &caption)
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, m_parent, caption);
    if (!accepted)
        return std::nullopt;
    return chosen;
}

namespace {

QMdiSubWindow *frameOf(QWidget *window)
{
    for (QWidget *w = window; w != nullptr; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return frame;
    }
    return nullptr;
}

} // namespace

void bringInFront(QWidget *window)
{
    if (window == nullptr)
        return;
    QMdiSubWindow *frame = frameOf(window);
    if (frame == nullptr || frame->mdiArea() == nullptr) {
        window->window()->raise();
        window->window()->activateWindow();
        return;
    }
    if (frame->isMinimized())
        frame->showNormal();
    if (frame->mdiArea()->activeSubWindow() != frame)
        frame->mdiArea()->setActiveSubWindow(frame);
}

AskingWindow::AskingWindow(Prompter &prompter, QWidget *window, bool nothingSaves)
    : m_prompter(prompter), m_before(prompter.asker()), m_window(window)
{
    m_asker.nothingSaves = nothingSaves;
    if (window != nullptr) {
        m_asker.caption = window->windowTitle();
        if (const QMdiSubWindow *frame = frameOf(window); m_asker.caption.isEmpty() && frame != nullptr)
            m_asker.caption = frame->windowTitle();
    }
    m_asker.comeForward = [this] {
        if (m_window.isNull() || !m_window->isVisible())
            return;
        if (!m_cameForward) {
            m_cameForward = true;
            const QMdiSubWindow *frame = frameOf(m_window);
            if (frame != nullptr && frame->mdiArea() != nullptr)
                m_frontBefore = frame->mdiArea()->activeSubWindow();
        }
        bringInFront(m_window);
    };
    m_prompter.setAsker(&m_asker);
}

AskingWindow::~AskingWindow()
{
    m_prompter.setAsker(m_before);
}

void AskingWindow::giveBackFront()
{
    if (!m_cameForward || m_frontBefore.isNull() || !m_frontBefore->isVisible() || m_frontBefore->isMinimized())
        return;
    QMdiSubWindow *frame = frameOf(m_window);
    if (frame == m_frontBefore.data() || m_frontBefore->mdiArea() == nullptr)
        return;
    m_frontBefore->mdiArea()->setActiveSubWindow(m_frontBefore);
}

} // namespace scv
