#include "windows/common/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace scv {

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

Prompter::Answer QtPrompter::message(int, const QString &text, Icon icon, Buttons buttons, const QString &title,
                                     std::optional<Answer> defaultAnswer)
{
    QMessageBox box(m_parent);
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

std::optional<QString> QtPrompter::input(int, const QString &prompt, const QString &title, const QString &defaultText)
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
    const QScreen *screen = dialog.parentWidget() != nullptr ? dialog.parentWidget()->screen() : dialog.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager adds is not known before the box is shown;
    // room is kept for a few pixels each side and a title bar.
    const QSize frame(16, 40);
    dialog.setMaximumSize(area.size() - frame);
    dialog.adjustSize();
    // Centred on the parent's window (where the box opens), moved inside the work area.
    QRect placed(QPoint(0, 0), dialog.size().boundedTo(dialog.maximumSize()) + frame);
    const QWidget *parent = dialog.parentWidget();
    placed.moveCenter(parent != nullptr && parent->isVisible() ? parent->window()->frameGeometry().center()
                                                               : area.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.top() + area.height() - placed.height()));
    dialog.move(placed.topLeft());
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

QString QtPrompter::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtPrompter::saveFileName(const QString &caption, const QString &folder, const QString &filter)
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

QString QtPrompter::existingFolder(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

std::optional<QFont> QtPrompter::font(const QFont &initial, const QString &caption)
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, m_parent, caption);
    if (!accepted)
        return std::nullopt;
    return chosen;
}

} // namespace scv
