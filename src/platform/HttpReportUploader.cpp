#include "platform/HttpReportUploader.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace scv {

ReportUploader::Reply HttpReportUploader::probe(const QString &url, const QString &userName)
{
    return exchange(false, url, userName, {});
}

ReportUploader::Reply HttpReportUploader::post(const QString &url, const QString &userName, const QByteArray &body)
{
    return exchange(true, url, userName, body);
}

ReportUploader::Reply HttpReportUploader::exchange(bool isPost, const QString &url, const QString &userName,
                                                   const QByteArray &body)
{
    Reply result;
    const QUrl target(url, QUrl::StrictMode);
    if (url.isEmpty() || !target.isValid() || target.host().isEmpty()) {
        result.errorText = QStringLiteral("No upload address is set up");
        return result;
    }
    QNetworkRequest request(target);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", "Basic " + (userName.toUtf8() + ':').toBase64());
    QNetworkReply *reply = nullptr;
    if (isPost) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        reply = m_manager.post(request, body);
    } else {
        reply = m_manager.get(request);
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Any HTTP answer counts as reaching the server; its content decides the rest.
    result.connected = status.isValid();
    if (result.connected) {
        result.body = reply->readAll();
    } else {
        result.nameNotResolved = reply->error() == QNetworkReply::HostNotFoundError;
        result.errorText = reply->errorString();
    }
    reply->deleteLater();
    return result;
}

} // namespace scv
