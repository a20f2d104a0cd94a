#pragma once

#include "files/TournamentData.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace scv {

class MainWindow;
class TournamentSession;

// The event-information window ("cstaff"): the sanctioning number, format,
// date, place, coordinator, head judge and the options the sanctioning
// organisation asks for. Opening fills the boxes from the header (taking the
// organiser's defaults where the header has none); "Save and Exit" checks
// every field, derives the tiebreaker system and clan-code switch from the
// format, writes the settings file and the header. What is typed, and the
// format picked with the options it resets, stay in the window until its
// save, which writes only what the organiser changed here onto the header as
// it is then; the boxes left as they were follow what other windows save.
// Whatever else closes the window while it holds such work asks first
// (1005): OK saves as Save and Exit does, and a check that stops keeps the
// window; Cancel drops the work, as the window's own Cancel does. Once
// another window made the tournament not sanctioned, the work can no longer
// be saved: a closing tells so once and goes on. The window's own Cancel and
// Escape choose nothing, not even the format the arrow keys stopped at.
class EventInformationWindow : public FormBase
{
    Q_OBJECT

public:
    EventInformationWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent = nullptr);

    // Opened after a save for a multi-format event (the numbers-by-round window).
    void setNumbersByRoundOpener(std::function<void()> opener) { m_openNumbers = std::move(opener); }

    // Runs the checks and writes; false when a check refused (the window stays open).
    bool saveEventInfo();
    // A format list entry chosen: clicked (a double-click's first click),
    // or moved to with the keyboard and settled on (Enter, the keyboard
    // leaving the list for another box of the window, or the window's save).
    void selectFormatCode(QListWidgetItem *item);
    // The boxes the organiser has not changed show the header as it is now.
    void showRecords() override;
    QString unsavableWork() const override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A format picked from the list, with the options it resets: the header
    // as it was when picked, and as the pick would make it.
    struct FormatPick
    {
        TournamentHeader base;
        TournamentHeader mine;
        std::optional<QString> swapBefore; // what the sealed deck swap showed, when the pick changed it
    };

    // The text each box shows of a header, in the order they are filled.
    QList<QPair<QWidget *, QString>> recordTexts(const TournamentHeader &header) const;
    // The header as it is now with the format picked here laid onto it.
    TournamentHeader pendingHeader() const;
    // Before the save: the boxes another window saved after they were changed
    // here are asked about (SavedMeanwhile); false when the organiser stops.
    bool settleSavedMeanwhile();
    // Whether the organiser changed a box or picked a format and has not saved it.
    bool holdsChangedWork() const;
    // What each box shows now is what it shows untouched: the records, or
    // what the window offered beyond them.
    void takeUntouchedTexts();
    // The checks and questions of a format chosen, on data as it would be
    // without the choice; the header as the choice makes it, or nothing when
    // refused (told, followed by overtaken when given) or cancelled.
    std::optional<TournamentHeader> checkedFormat(TournamentData data, int code, const QString &overtaken = {});
    // The windows that show what the format decides are asked to go; false
    // when one stays.
    bool formatWindowsGo();
    // A click (or Enter) on an entry: chosen unless its format is the one shown.
    void chooseAgain(QListWidgetItem *item);
    // The entry the keyboard moved to, once the organiser settles on it:
    // chosen as its click chooses it (nothing when none waits).
    void takeHighlightedFormat();
    // The entry the keyboard moved to differs from the format shown.
    bool holdsHighlightedFormat() const;
    // The format picked and waiting, checked again at the save as its click
    // would check it now; refused or cancelled, the pick goes (the boxes show
    // the format saved) and false stops the save.
    bool pickStillApplies();
    // The pick goes: the format boxes (and a sealed deck swap it changed)
    // show the header as it stands.
    void dropPick();
    // Whether one of the windows named is still open after it was asked to close.
    bool staysOpen(const QStringList &windows) const;
    void fillFields();
    void countryChanged();
    void fillRegionList();
    void toggleYesNo(QPushButton *button);
    void toggleThreeJudges();
    void today();
    void showInfo();
    bool isNo(const QPushButton *button) const;
    QString msg(int number) const;
    // A check that stops with its message, the focus on the box to mend.
    void refuse(QWidget *focus, int message, const QString &suffix = {});
    // A check that stops with a beep and the focus on the box to mend
    // alone at Save and Exit; a closing says need in words.
    void stopAt(QWidget *focus, const QString &need);
    // The caption a box stands by, as the organiser reads it.
    QString captionOf(const QLineEdit *box) const;
    bool isJapanese() const;
    // Refuses (beep, message, focus) the first box holding text the header
    // file cannot hold; false when every box can be kept.
    bool refusesUnstorableText();

    MainWindow &m_main;
    TournamentSession &m_session;
    std::function<void()> m_openNumbers;
    QLineEdit *m_number = nullptr;          // Text6
    QLineEdit *m_formatCode = nullptr;      // Text20
    QLineEdit *m_formatName = nullptr;      // Text7
    QLineEdit *m_country = nullptr;         // Text2
    QLineEdit *m_date = nullptr;            // Text15
    QLineEdit *m_name = nullptr;            // Text3
    QLineEdit *m_city = nullptr;            // Text9
    QLineEdit *m_region = nullptr;          // Text11
    QListWidget *m_regionList = nullptr;    // List1
    QLineEdit *m_postal = nullptr;          // Text16
    QLineEdit *m_address1 = nullptr;        // Text12
    QLineEdit *m_address2 = nullptr;        // Text14
    QPushButton *m_swap = nullptr;          // Command4
    QPushButton *m_deck = nullptr;          // Command1
    QLineEdit *m_level = nullptr;           // Text5
    QPushButton *m_threeJudges = nullptr;   // Command3
    QLineEdit *m_prize = nullptr;           // Text8
    QLineEdit *m_organizerNumber = nullptr; // Text13
    QLineEdit *m_organizerName = nullptr;   // Text4
    QLineEdit *m_judgeNumber = nullptr;     // Text10
    QLineEdit *m_judgeName = nullptr;       // Text1
    QListWidget *m_formats = nullptr;       // List2
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QList<QPair<QLineEdit *, QLabel *>> m_textBoxes; // the boxes the header keeps, with their captions
    ShownTexts m_shown;                              // what each box showed of the header
    QHash<const QWidget *, QString> m_untouched;     // what each box showed before the organiser changed it
    QHash<const QWidget *, QString> m_captions;      // what names each box the header fills
    std::optional<FormatPick> m_pick;                // the format picked and not yet saved
    bool m_formatHighlighted = false;                // moved to in the list, not yet chosen
    bool m_dropping = false;                         // the window's Cancel: its work goes unasked
    bool m_savingToClose = false;                    // saved as a closing asked: no other window opens
};

} // namespace scv
