#pragma once

#include "sanctioning/ReportUpload.h"
#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace scv {

class MainWindow;
class ReportUploader;
class TournamentSession;
struct LocalPlayersTable;

// The electronic reporting window ("frmZRLFile"): the sanctioning number in
// its three parts, the coordinator's number and upload password, the choice
// of membership records, and the two ways to produce the report: "Make File"
// saves it where the organiser chooses (without the password), "Internet
// Upload" builds it in memory and sends it. The password never reaches a
// file or a log. The number boxes follow a number saved elsewhere while the
// organiser has not changed them; only a number changed here is saved
// before the report is made. Whatever closes the window while it holds a
// number typed and not saved asks first (1005): OK saves the number, and a
// part that does not check or a refused write keeps the window; Cancel drops
// it.
class ElectronicReportWindow : public FormBase
{
    Q_OBJECT

public:
    // The local players list, or null when none is loaded.
    using LocalPlayersSource = std::function<const LocalPlayersTable *()>;

    ElectronicReportWindow(MainWindow &mainWindow, TournamentSession &session, ReportUploader &uploader,
                           UploadEndpoints endpoints, QWidget *parent = nullptr);

    void setLocalPlayersSource(LocalPlayersSource source) { m_localPlayers = std::move(source); }

    // The activation check of the event information; false when incomplete
    // (both report buttons are then disabled).
    bool checkReportInfo();
    // " Internet &Upload" (or, with make-file mode set, "Make &File").
    void uploadReport();
    void makeReportFile();
    void listUploadLogByDate();
    void listUploadLogByEvent();
    void deleteUploadLog();
    // The sanctioning number as the header holds it now, in the label and in
    // the number boxes the organiser has not changed.
    void showRecords() override;

protected:
    bool confirmClose() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString msg(int number) const;
    // "Sanctioning #: " and the header's number (and the numbers by round).
    QString numberCaption() const;
    bool isNumberChanged() const;
    // The number typed in the boxes, checked and written; true once the
    // disk holds it.
    bool saveTypedNumber();
    // Before the number typed is saved: a number another window saved after
    // it was typed here is asked about (SavedMeanwhile): Yes saves the typed
    // one over it, No shows it in the boxes; false when the organiser stops.
    bool settleSavedMeanwhile();
    void setBusy(bool busy);
    void stop();
    void showLogList(const QStringList &lines);

    MainWindow &m_main;
    TournamentSession &m_session;
    ReportUploader &m_uploader;
    UploadEndpoints m_endpoints;
    LocalPlayersSource m_localPlayers;
    bool m_makeFileMode = false;
    // An upload waits for the server: one at a time, and a close asked for
    // meanwhile is done once the upload has ended.
    bool m_uploading = false;
    // A report was made (or tried) here: the work files are the window's.
    bool m_reportRun = false;
    QLabel *m_numberLabel = nullptr;       // Label2
    QLineEdit *m_part1 = nullptr;          // Text1
    QLineEdit *m_part2 = nullptr;          // Text2
    QLineEdit *m_part3 = nullptr;          // Text3
    QLabel *m_online = nullptr;            // Label6
    QLineEdit *m_coordinator = nullptr;    // Text8
    QLineEdit *m_password = nullptr;       // Text9
    QCheckBox *m_mask = nullptr;           // Check2
    QCheckBox *m_records = nullptr;        // Check1
    QLabel *m_recordCount = nullptr;       // Label1
    QPushButton *m_countryCodes = nullptr; // Command3
    QListWidget *m_log = nullptr;          // List1
    QPushButton *m_upload = nullptr;       // Command1
    QPushButton *m_makeFile = nullptr;     // Command8
    QLabel *m_endpointLabel = nullptr;     // Label5
    ShownTexts m_shown;                    // what the number boxes showed of the header
    QString m_shownNumber;                 // the header's number the window last showed
    QString m_numberTypedOver;             // the header's number the boxes were typed over
    bool m_following = false;              // the boxes take a number saved elsewhere
};

} // namespace scv
