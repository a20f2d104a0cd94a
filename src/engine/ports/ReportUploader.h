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
        bool connected = false;       // the exchange reached the server and ended without a transfer error
        bool nameNotResolved = false; // the host name could not be resolved
        QString errorText;            // the failure described, when not connected
        QByteArray body;              // the reply's bytes, when connected
        // Not connected, yet the whole body had gone to the server: it may
        // have the report, so the report is not sent anywhere again.
        bool bodyDelivered = false;
    };

    virtual ~ReportUploader() = default;

    // Opens url (a GET whose content is not used) to see whether the endpoint answers.
    virtual Reply probe(const QString &url, const QString &userName) = 0;
    // POSTs body to url as application/octet-stream, userName as the user,
    // at most once: a connection lost on the way is a failure, never a
    // second sending.
    virtual Reply post(const QString &url, const QString &userName, const QByteArray &body) = 0;
};

} // namespace scv
