/*
 * Builds the upload's message texts, each in Japanese or English according to the flag passed in.
 * Most are fixed sentences; reportNotMade and logsNotWritten assemble theirs from what failed.
 * Nothing is shown or stored here: the caller gets a string, in which a carriage return separates
 * the lines.
 */
#include "sanctioning/UploadMessages.h"

#include "files/SaveMessages.h"

namespace scv::UploadMessages {

using namespace Qt::StringLiterals;

QString closedWithoutAnswer(bool japanese)
{
    if (japanese)
        return u"サーバーが応答せずに接続を閉じました。"_s;
    return u"The server closed the connection without answering."_s;
}

QString noAnswerWithin(int seconds, bool japanese)
{
    if (japanese)
        return u"サーバーから %1 秒以内に応答がありませんでした。"_s.arg(seconds);
    return u"The server did not answer within %1 seconds."_s.arg(seconds);
}

QString answerCut(bool japanese)
{
    if (japanese)
        return u"サーバーの応答が完了する前に途切れました。"_s;
    return u"The server's answer broke off before it was complete."_s;
}

QString mayHaveArrived(bool japanese)
{
    if (japanese)
        return u"レポートは届いている可能性があります。もう一度送信する前に、ZRL からの確認メールを待つか、"
               u"ZRL に問い合わせてください。"_s;
    return u"The report may have arrived: wait for the ZRL's confirmation email, or ask the ZRL, before sending "
           u"it again."_s;
}

QString noAddress(bool japanese)
{
    if (japanese)
        return u"アップロード先のアドレスが設定されていません。"_s;
    return u"No upload address is set up."_s;
}

// Ends in a colon because the caller puts the server's answer after it.
QString defaultNotConfirmed(bool japanese)
{
    if (japanese)
        return u"アップロード先のサーバーはレポートを受け付けたことを確認しませんでした（代替アドレスは設定されて"
               u"いません）。サーバーの応答："_s;
    return u"The upload address did not confirm the report (no alternative address is set up). The server's "
           u"answer:"_s;
}

QString heldUntilAnswered(bool japanese)
{
    if (japanese)
        return u"レポートのアップロードがサーバーの応答を待っています。サーバーが応答したときに実行されます。"_s;
    return u"The report upload is waiting for the server's answer: this will be done when the server has "
           u"answered."_s;
}

QString reportNotMade(const Failure &failure, bool makeFile, bool japanese)
{
    // Depends on makeFile: either the file was not written or the report was not sent.
    QString notDone;
    if (japanese)
        notDone = makeFile ? u"レポートファイルは作成されていません。"_s : u"レポートは送信されていません。"_s;
    else
        notDone = makeFile ? u"The report file has not been written."_s : u"The report has not been sent."_s;
    // What was not done comes between the reason and what the files hold.
    Failure told = failure;
    // Only the copy's detail changes, so the caller's failure stays as it was. The reason remains
    // the first line; with an empty detail the sentence stands alone, without a leading carriage
    // return.
    told.detail = failure.detail.isEmpty() ? notDone : failure.detail + u'\r' + notDone;
    return SaveMessages::notSaved(told, japanese);
}

// At least one of the two flags must be set: with both false the text would still name the
// tournament's log. The reference number appears only when uploadLog is set, and the log lines
// only when tournamentLog is set, so each part tells what that particular log lacks.
QString logsNotWritten(bool uploadLog, bool tournamentLog, const QString &reason, const QString &reference,
                       const QStringList &logLines, bool japanese)
{
    QString text;
    // Joined once for both languages; an empty result leaves out the heading along with the lines.
    const QString lines = logLines.join(u'\r');
    if (japanese) {
        const QString logs = uploadLog && tournamentLog ? u"アップロードログとトーナメントのログ"_s
                             : uploadLog                ? u"アップロードログ"_s
                                                        : u"トーナメントのログ"_s;
        // Passing both values in one arg call fills the places in a single pass, so a "%1" inside
        // the reason is not replaced in turn.
        text = u"レポートはアップロードされましたが、その記録を%1に書き込めませんでした（%2）。"_s.arg(logs, reason);
        if (uploadLog)
            text +=
                u"\r参照番号 %1 を控えておいてください。アップロードログにはこのアップロードが記録されていません。"_s
                    .arg(reference);
        if (tournamentLog && !lines.isEmpty())
            text += u"\rトーナメントのログにない行："_s + u'\r' + lines;
        return text;
    }
    const QString logs = uploadLog && tournamentLog ? u"the upload log or to the tournament's log"_s
                         : uploadLog                ? u"the upload log"_s
                                                    : u"the tournament's log"_s;
    text = u"The report has been uploaded, but its line could not be written to %1 (%2)."_s.arg(logs, reason);
    if (uploadLog)
        text += u"\rKeep its reference number, %1: the upload log does not list this upload."_s.arg(reference);
    // English needs a singular and a plural heading, chosen by the number of lines; the Japanese
    // heading serves both.
    if (tournamentLog && !lines.isEmpty())
        text += (logLines.size() == 1 ? u"\rThe line not in the tournament's log:"_s
                                      : u"\rThe lines not in the tournament's log:"_s) +
                u'\r' + lines;
    return text;
}

} // namespace scv::UploadMessages
