#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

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
// The default address answered without confirming the report, and no
// alternative address is set up to try: said before the server's answer.
QString defaultNotConfirmed(bool japanese);
// Exit, Close Tournament or a close box given while the upload waits.
QString heldUntilAnswered(bool japanese);
// The header holding the report's sanctioning number was refused, so the
// report was not sent (upload) or not written (makeFile): the system's
// reason, what was not done, then what the files hold.
QString reportNotMade(const Failure &failure, bool makeFile, bool japanese);
// The report was uploaded, but its line could not be appended to the upload
// log, to the tournament's log, or to both: which, the system's reason, when
// the upload log lacks it the reference number to keep, and when the
// tournament's log does the lines it lacks (logLines), each said once.
QString logsNotWritten(bool uploadLog, bool tournamentLog, const QString &reason, const QString &reference,
                       const QStringList &logLines, bool japanese);

} // namespace UploadMessages

} // namespace scv
