#include "sanctioning/UploadMessages.h"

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

QString heldUntilAnswered(bool japanese)
{
    if (japanese)
        return u"レポートのアップロードがサーバーの応答を待っています。サーバーが応答したときに実行されます。"_s;
    return u"The report upload is waiting for the server's answer: this will be done when the server has "
           u"answered."_s;
}

} // namespace scv::UploadMessages
