#include "platform/HttpReportUploader.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <cstring>

namespace scv {

namespace {

// The request body, read from its start once. Qt Network sends a request
// again when the connection closes before the answer, by rewinding the body;
// a report must reach the server at most once per sending, so the rewind is
// refused once any of the body has gone out and the exchange fails instead.
class OnceOnlyBody : public QIODevice
{
public:
    explicit OnceOnlyBody(const QByteArray &bytes, QObject *parent) : QIODevice(parent), m_bytes(bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool reset() override { return !m_started && QIODevice::reset(); }
    bool seek(qint64 pos) override { return (!m_started || pos == this->pos()) && QIODevice::seek(pos); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, m_bytes.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
        m_started = true;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    bool m_started = false;
};

} // namespace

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
    // One request on one connection, as the sending-once rule above expects.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setRawHeader("Authorization", "Basic " + (userName.toUtf8() + ':').toBase64());
    QEventLoop loop;
    QNetworkReply *reply = nullptr;
    bool delivered = false;
    if (isPost) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        auto *device = new OnceOnlyBody(body, nullptr);
        reply = m_manager.post(request, device);
        device->setParent(reply);
        QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&delivered](qint64 sent, qint64 total) {
            delivered = delivered || (total > 0 && sent >= total);
        });
    } else {
        reply = m_manager.get(request);
    }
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
        result.bodyDelivered = isPost && delivered;
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError: // the transfer timeout; nothing else cancels
            result.errorText = QStringLiteral("The server did not answer within %1 seconds.")
                                   .arg(std::max(1, (m_timeoutMs + 999) / 1000));
            break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
            result.errorText = QStringLiteral("The server closed the connection without answering.");
            break;
        default:
            result.errorText = reply->errorString();
            break;
        }
    }
    reply->deleteLater();
    return result;
}

} // namespace scv
