#pragma once

#include "common/Result.h"
#include "files/TextCodec.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class ReportUploader;

// The two endpoints the report is sent to, taken from the program's
// settings: the file "upload.ini" in the program folder, group [upload],
// keys "default" and "alternative", each an http or https URL of which the
// scheme, host and port are used; the path is always "/upload/postfile.asp".
struct UploadEndpoints
{
    QString defaultUrl;
    QString alternativeUrl;

    static constexpr const char *FileName = "upload.ini";
    static constexpr const char *Path = "/upload/postfile.asp";

    // Reads the settings file; a missing or unusable value leaves that URL empty.
    static UploadEndpoints read(const QString &programFolder);
    // The endpoint made from a configured URL, or empty when it is not http(s) with a host.
    static QString endpointFrom(const QString &configured);
};

// One upload of a finished report: the default endpoint first, the
// alternative once when the default cannot be reached or does not confirm.
class ReportUpload
{
public:
    enum class Outcome { ProbeFailed = 1, SendFailed = 2, Rejected = 3, Uploaded = 4 };
    // A message the window shows on the way (number 0: the text alone, after a beep).
    struct Notice
    {
        int message = 0;
        QString text;
        bool beep = false;
        bool critical = false;
    };
    struct Run
    {
        Outcome outcome = Outcome::ProbeFailed;
        QString reply;     // the reply text, trailing CR and LF removed
        QString reference; // the reference number on success
        bool alternativeTaken = false;
        QList<Notice> notices;
    };

    // Sends body as the coordinator userName, once to each endpoint at most:
    // the alternative is taken when the default cannot be reached, fails
    // before it has begun to answer or does not confirm. Once a server has
    // begun to answer it has the report, so a connection broken after that
    // ends the run (SendFailed) and the report is not sent again.
    // responseFailureText (message 1349) comes before the alternative's
    // unconfirmed reply; the upload's own texts are Japanese when japanese.
    static Run send(ReportUploader &uploader, const UploadEndpoints &endpoints, const QString &userName,
                    const QByteArray &body, const QString &responseFailureText, bool japanese);

    // The reply's first 4096 characters without trailing CR and LF.
    static QString replyText(const QByteArray &reply);
    // "Upload: " (any case) followed by a number: the number; else empty.
    static QString referenceOf(const QString &reply);

    // The upload log line: "yyyymmdd/<reply>/<sanctioning number>", unquoted.
    static QString logLine(const QDate &date, const QString &reply, const QString &sanctioningNumber);
    // Appends the line, quoted, to "UploadLog" in dataFolder.
    static Status appendLog(const QString &dataFolder, const QString &line, const TextCodec &codec);
    static QString logFile(const QString &dataFolder);
    // The log's texts by date (newest first) or by event (highest number
    // first, then newest); empty when the file is missing or holds nothing.
    static QStringList listByDate(const QString &dataFolder, const TextCodec &codec);
    static QStringList listByEvent(const QString &dataFolder, const TextCodec &codec);
};

} // namespace scv
