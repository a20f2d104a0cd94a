#pragma once

#include <QByteArray>
#include <QString>

namespace scv {

// Sends the electronic report to one endpoint of the sanctioning
// organisation. Both calls block until the exchange has ended (the
// implementation keeps the user interface responsive meanwhile). Nothing the
// uploader is given is logged: the body carries the coordinator's password.
class ReportUploader
{
public:
    struct Reply
    {
        // Why an exchange ended without a whole answer.
        enum class Failure {
            None,
            NoAddress,           // no usable address to send to
            ClosedWithoutAnswer, // the connection closed before the server began to answer
            NoAnswerInTime,      // the server did not begin to answer within waitedSeconds
            AnswerCut,           // the server began to answer, then the connection broke or stalled
            Other                // errorText tells
        };
        bool connected = false;       // the exchange reached the server and ended without a transfer error
        bool nameNotResolved = false; // the host name could not be resolved
        QString errorText;            // the system's description of an Other failure
        QByteArray body;              // the reply's bytes, when connected
        // Not connected, yet the server had begun to answer the POST: it has
        // the report, so the report is not sent anywhere again.
        bool answerBegun = false;
        Failure failure = Failure::Other;
        int waitedSeconds = 0; // NoAnswerInTime
    };

    virtual ~ReportUploader() = default;

    // Opens url (a GET whose content is not used) to see whether the endpoint answers.
    virtual Reply probe(const QString &url, const QString &userName) = 0;
    // POSTs body to url as application/octet-stream, userName as the user,
    // at most once: a connection lost on the way is a failure, never a
    // second sending. answerBegun tells whether the server had begun to
    // answer when the exchange failed.
    virtual Reply post(const QString &url, const QString &userName, const QByteArray &body) = 0;
};

} // namespace scv
