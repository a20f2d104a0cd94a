#include "windows/core/TournamentListWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Prompter.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentEmblem.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

constexpr int NameWidth = 50;
// The codes' tab stop, in dialog units: a quarter of the font's average
// character width each, so the codes begin just after a padded name.
constexpr int CodeTabStopUnits = 207;

int tabStopFor(const QFont &font)
{
    return QFontMetrics(font).averageCharWidth() * CodeTabStopUnits / 4;
}

} // namespace

void TournamentListWindow::placeFrame(QMdiSubWindow &frame, const QSize &screen, const QSize &workArea)
{
    // Resizing keeps the height between 3000 twips and the screen's less
    // 1500, the width between 2000 and 7600 twips.
    const int lowest = twips(3000);
    frame.setMinimumSize(twips(2000), lowest);
    frame.setMaximumSize(twips(7600), std::max(lowest, screen.height() - twips(1500)));
    // Opening: 6800 twips wide, three quarters of the screen high (never
    // below the work area's bottom), centred, 200 twips from the top.
    const int top = twips(200);
    const int height = std::max(lowest, std::min(screen.height() * 3 / 4, workArea.height() - top));
    frame.resize(twips(6800), height);
    frame.move(std::max(0, (workArea.width() - frame.width()) / 2), top);
}

QString TournamentListWindow::listLine(const QString &name, const QString &code)
{
    return name.left(NameWidth).leftJustified(NameWidth, QLatin1Char(' ')) + QLatin1Char('\t') +
           code.trimmed().toUpper();
}

TournamentListWindow::TournamentListWindow(MainWindow &mainWindow, QWidget *parent)
    : FormBase(parent), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("hovedmenu"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const MessageCatalogue &catalogue = mainWindow.catalogue();
    const bool translated = mainWindow.context().language > 1;

    auto *layout = new QVBoxLayout(this);
    // The controls keep their places when the window is made smaller than
    // they need; what does not fit is cut, as on a designed form.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto *frame = new QGroupBox(translated ? catalogue.message(458) : QStringLiteral("Tournaments"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(frame);
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("List2"));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    m_list->setFont(font);
    m_list->setTabKeyNavigation(false);
    m_columns = new TabStopDelegate(tabStopFor(font), m_list);
    // The codes line up at their tab stop after the padded names; a list made
    // narrower than that keeps each code whole at its right edge.
    m_columns->setLastPartKeptInside(true);
    m_list->setItemDelegate(m_columns);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMinimumSize(1, 1);
    frameLayout->addWidget(m_list);
    layout->addWidget(frame, 1);

    // Below the list: the sort direction, the data folder, and the emblem in
    // its frame above the version.
    auto *band = new QGridLayout;
    m_ascending = new QRadioButton(translated ? catalogue.message(1684) : QStringLiteral("&Ascending"), this);
    m_ascending->setObjectName(QStringLiteral("Option1"));
    m_ascending->setChecked(true);
    m_descending = new QRadioButton(translated ? catalogue.message(1685) : QStringLiteral("&Descending"), this);
    m_descending->setObjectName(QStringLiteral("Option2"));
    m_folderButton = new QPushButton(QStringLiteral("..."), this);
    m_folderButton->setObjectName(QStringLiteral("Dir1"));
    m_folderButton->setToolTip(QStringLiteral("Data folder"));
    auto *shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    auto *pictures = new QHBoxLayout(shape);
    pictures->setContentsMargins(4, 4, 4, 4);
    m_picture = new TournamentEmblem(TournamentEmblem::Variant::Standard, shape);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_japanesePicture = new TournamentEmblem(TournamentEmblem::Variant::Japanese, shape);
    m_japanesePicture->setObjectName(QStringLiteral("Picture2"));
    m_japanesePicture->hide();
    pictures->addWidget(m_picture);
    pictures->addWidget(m_japanesePicture);
    auto *version = new QLabel(QStringLiteral("2.0.1c"), this);
    version->setObjectName(QStringLiteral("Label2"));
    band->addWidget(m_ascending, 0, 0);
    band->addWidget(m_descending, 1, 0);
    band->addWidget(m_folderButton, 0, 1, Qt::AlignLeft);
    band->setColumnStretch(1, 1);
    band->addWidget(shape, 0, 2, 2, 1, Qt::AlignRight);
    band->addWidget(version, 2, 2, Qt::AlignRight);
    layout->addLayout(band);
    m_openButton = new QPushButton(this);
    m_openButton->setObjectName(QStringLiteral("Command1"));
    m_openButton->hide();
    setDefaultButton(m_openButton);

    connect(m_ascending, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshList();
    });
    connect(m_descending, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            refreshList();
    });
    connect(m_openButton, &QPushButton::clicked, this, &TournamentListWindow::openSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_openButton->click(); });
    connect(m_folderButton, &QPushButton::clicked, this, &TournamentListWindow::chooseFolder);
    // The Japanese layout: a larger list and frame caption for the Japanese
    // characters.
    const ProgramContext &context = mainWindow.context();
    if (context.language == MessageCatalogue::Japanese && context.japaneseSystem) {
        QFont listFont = m_list->font();
        listFont.setPointSize(10);
        m_list->setFont(listFont);
        QFont frameFont = frame->font();
        frameFont.setPointSize(14);
        frame->setFont(frameFont);
    }
    refreshList();
}

void TournamentListWindow::refreshList()
{
    m_list->clear();
    ProgramContext &context = m_mainWindow.context();
    // A data folder that no longer exists (qpndir from another time, a
    // removed drive) gives way to the program folder, where tournaments can
    // be listed and created.
    if (!QDir(context.dataFolder).exists() && !context.programFolder.isEmpty())
        context.dataFolder = ProgramSettings::defaultDataFolder(context.programFolder);
    const QString folder = context.dataFolder;
    const MessageCatalogue &catalogue = m_mainWindow.catalogue();
    const QDir dir(folder);
    if (dir.entryList(QDir::Files).isEmpty()) {
        auto *empty = new QListWidgetItem(catalogue.message(491), m_list);
        empty->setData(Qt::UserRole, 0);
    } else {
        TournamentFiles files(context.codec);
        const QList<TournamentListing> found = files.listTournaments(folder);
        QStringList keys;
        keys.reserve(found.size());
        for (const TournamentListing &t : found)
            keys << t.name.left(NameWidth).leftJustified(NameWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
                        t.code.trimmed().toUpper();
        // Keys compare as text without regard to case.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        if (m_descending->isChecked())
            std::reverse(keys.begin(), keys.end());
        for (const QString &key : keys) {
            // A code may be shorter than four characters: it is all that follows the name.
            auto *item = new QListWidgetItem(listLine(key.left(NameWidth), key.mid(NameWidth + 1)), m_list);
            item->setData(Qt::UserRole, 1);
        }
    }
    if (m_list->count() == 0 || m_list->item(0)->data(Qt::UserRole).toInt() == 0) {
        auto *none = new QListWidgetItem(catalogue.message(431), m_list);
        none->setData(Qt::UserRole, 0);
    }
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

QStringList TournamentListWindow::lines() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void TournamentListWindow::openSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    if (item == nullptr || item->data(Qt::UserRole).toInt() != 1)
        return;
    if (folderWindowInFront())
        return;
    emit openRequested(item->text().section(QLatin1Char('\t'), -1).toUpper());
}

void TournamentListWindow::chooseFolder()
{
    if (folderWindowInFront())
        return;
    const QString chosen =
        m_mainWindow.prompter().existingFolder(QStringLiteral("Data folder"), m_mainWindow.context().dataFolder);
    if (chosen.isEmpty() || !QDir(chosen).exists())
        return;
    // The folder is remembered in qpndir only when a tournament is opened from it.
    // Like every data folder, it ends in a separator.
    m_mainWindow.context().dataFolder = ProgramSettings::defaultDataFolder(chosen);
    refreshList();
}

bool TournamentListWindow::folderWindowInFront()
{
    // The windows that work on the folder's tournaments while none is open:
    // they list the folder as it was and write the tournament they are told
    // to (its pre-registrations, or its deletion) beside any session. While
    // one is open, no tournament opens behind it and the folder stays; the
    // organiser closes it first, and loses nothing he chose or typed there.
    static const QLatin1String folderWindows[] = {QLatin1String("frmComposite"), QLatin1String("frmCreate2"),
                                                  QLatin1String("frmClean")};
    for (const QLatin1String &name : folderWindows) {
        if (!raiseMdiWindow(m_mainWindow.mdiArea(), name))
            continue;
        Prompter &prompter = m_mainWindow.prompter();
        prompter.beep();
        prompter.message(629, m_mainWindow.catalogue().message(629), Prompter::Icon::Exclamation);
        return true;
    }
    return false;
}

void TournamentListWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_mainWindow.prompter().message(111, m_mainWindow.catalogue().message(111), Prompter::Icon::Question,
                                            Prompter::Buttons::YesNo, {},
                                            Prompter::Answer::No) == Prompter::Answer::Yes)
            m_mainWindow.runCommand(QStringLiteral("mnu_exit"));
        return;
    }
    // The hidden open button takes Enter, which a hidden default button would not.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_openButton->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void TournamentListWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // The Japanese interface shows its own emblem in the usual one's place.
    const ProgramContext &context = m_mainWindow.context();
    const bool japanese = context.language == MessageCatalogue::Japanese && context.japaneseSystem;
    m_picture->setVisible(!japanese);
    m_japanesePicture->setVisible(japanese);
    // The fonts of the interface language are settled by now.
    m_columns->setTabStop(tabStopFor(m_list->font()));
    m_list->setFocus();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

} // namespace scv
