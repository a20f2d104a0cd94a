#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <utility>

namespace scv {

// A loopback HTTP server standing in for an upload endpoint: it records each
// request whole and answers a GET with an empty page and a POST as told.
class LoopbackServer : public QObject
{
public:
    enum class PostAnswer {
        Reply,              // the reply given, then the connection closes
        DropAfterReceiving, // the connection closes without a word once the POST is in
        Silence,            // nothing: the connection stays open unanswered
        CutAnswer           // the head of an answer and a part of the reply, then the connection closes
    };

    explicit LoopbackServer(QByteArray reply, PostAnswer answer = PostAnswer::Reply);

    // "http://127.0.0.1:<port>"
    QString url() const;
    // The bodies of the POSTs received, in order.
    QList<QByteArray> posts() const;

    // Each request received: its head (request line and headers) and body.
    QList<std::pair<QByteArray, QByteArray>> requests;
    // Runs when a POST has arrived and before it is answered: the uploader is
    // then waiting for the server.
    std::function<void()> whileAnswerWaits;

private:
    QTcpServer m_server;
    QByteArray m_reply;
    PostAnswer m_answer;
};

} // namespace scv
