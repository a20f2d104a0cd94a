#pragma once

#include "ports/ReportUploader.h"

#include <QNetworkAccessManager>

namespace scv {

// The report uploader over HTTP or HTTPS (Qt Network). Each call waits in a
// local event loop, so the windows keep drawing; the coordinator's number
// goes as the user of a basic authorization with no password. A POST goes
// out once: Qt Network's own second sending after a lost connection is
// refused. A server silent for timeoutMs fails the call. A failed POST says
// whether the server had begun to answer. Bodies and replies are never logged.
class HttpReportUploader : public ReportUploader
{
public:
    explicit HttpReportUploader(int timeoutMs = 60000) : m_timeoutMs(timeoutMs) {}

    Reply probe(const QString &url, const QString &userName) override;
    Reply post(const QString &url, const QString &userName, const QByteArray &body) override;

private:
    Reply exchange(bool isPost, const QString &url, const QString &userName, const QByteArray &body);

    QNetworkAccessManager m_manager;
    int m_timeoutMs;
};

} // namespace scv
