#include "support/LoopbackServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

namespace scv {

LoopbackServer::LoopbackServer(QByteArray reply, PostAnswer answer) : m_reply(std::move(reply)), m_answer(answer)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                qsizetype length = 0;
                for (const QByteArray &line : head.split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                if (buffer->size() < end + 4 + length)
                    return;
                requests.append({head, buffer->mid(end + 4, length)});
                buffer->clear();
                const bool isPost = head.startsWith("POST");
                if (isPost && whileAnswerWaits)
                    whileAnswerWaits();
                if (isPost && m_answer == PostAnswer::Silence)
                    return;
                if (isPost && m_answer == PostAnswer::DropAfterReceiving) {
                    socket->disconnectFromHost();
                    return;
                }
                if (isPost && m_answer == PostAnswer::CutAnswer) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_reply.size() + 100) +
                                  "\r\n\r\n" + m_reply);
                    socket->disconnectFromHost();
                    return;
                }
                const QByteArray body = isPost ? m_reply : QByteArray();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QList<QByteArray> LoopbackServer::posts() const
{
    QList<QByteArray> bodies;
    for (const auto &[head, body] : requests) {
        if (head.startsWith("POST"))
            bodies.append(body);
    }
    return bodies;
}

} // namespace scv
