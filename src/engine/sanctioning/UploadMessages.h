#pragma once

#include <QString>

namespace scv {

// The texts of the report upload beyond the numbered messages, in English or
// Japanese: how an exchange with the server failed, what the organiser does
// when the report may have arrived, and what happens to a command given while
// the upload waits for the server.
namespace UploadMessages {

// The server closed the connection before it began to answer.
QString closedWithoutAnswer(bool japanese);
// The server did not begin to answer within seconds.
QString noAnswerWithin(int seconds, bool japanese);
// The server began to answer, then its answer broke off.
QString answerCut(bool japanese);
// Said after answerCut: the server may have the report.
QString mayHaveArrived(bool japanese);
// Neither the default nor the alternative address is usable.
QString noAddress(bool japanese);
// Exit, Close Tournament or a close box given while the upload waits.
QString heldUntilAnswered(bool japanese);

} // namespace UploadMessages

} // namespace scv
