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

// The failures of the transfer itself, as against an answer the server gave
// with an error status (which its content then judges).
bool isTransferFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ContentReSendError || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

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
        result.failure = Reply::Failure::NoAddress;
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
    if (isPost) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        auto *device = new OnceOnlyBody(body, nullptr);
        reply = m_manager.post(request, device);
        device->setParent(reply);
    } else {
        reply = m_manager.get(request);
    }
    // The server has begun to answer once the head of its answer is in: from
    // then on it has the whole request. A body that has only been handed to
    // the connection proves nothing; the server may never have read it.
    bool answerBegun = false;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&answerBegun] { answerBegun = true; });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&answerBegun](qint64 received, qint64) { answerBegun = answerBegun || received > 0; });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answerBegun = answerBegun || status.isValid();
    // Any whole HTTP answer counts as reaching the server; its content decides the rest.
    result.connected = status.isValid() && !isTransferFailure(reply->error());
    if (result.connected) {
        result.failure = Reply::Failure::None;
        result.body = reply->readAll();
    } else if (isPost && answerBegun) {
        result.answerBegun = true;
        result.failure = Reply::Failure::AnswerCut;
    } else {
        result.nameNotResolved = reply->error() == QNetworkReply::HostNotFoundError;
        switch (reply->error()) {
        case QNetworkReply::OperationCanceledError: // the transfer timeout; nothing else cancels
            result.failure = Reply::Failure::NoAnswerInTime;
            result.waitedSeconds = std::max(1, (m_timeoutMs + 999) / 1000);
            break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
            result.failure = Reply::Failure::ClosedWithoutAnswer;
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
