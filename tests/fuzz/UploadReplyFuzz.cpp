// Fuzzes the replies of the report upload: the input up to its first NUL
// byte is the default endpoint's reply, the rest the alternative's. A
// confirmed upload is logged as the report window logs it, and the upload log
// must read back as exactly that one entry.

#include "FuzzSupport.h"
#include "files/FieldText.h"
#include "ports/ReportUploader.h"
#include "sanctioning/ReportUpload.h"

namespace {

// Both endpoints answer the probe; each post returns the next reply.
class ScriptedUploader : public scv::ReportUploader
{
public:
    explicit ScriptedUploader(QList<QByteArray> replies) : m_replies(std::move(replies)) {}
    Reply probe(const QString &, const QString &) override { return answered({}); }
    Reply post(const QString &, const QString &, const QByteArray &) override
    {
        if (m_replies.isEmpty()) {
            Reply none;
            none.errorText = QStringLiteral("no reply");
            return none;
        }
        return answered(m_replies.takeFirst());
    }

private:
    static Reply answered(const QByteArray &body)
    {
        Reply reply;
        reply.connected = true;
        reply.failure = Reply::Failure::None;
        reply.body = body;
        return reply;
    }

    QList<QByteArray> m_replies;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    static const QTemporaryDir folder;
    QFile::remove(ReportUpload::logFile(folder.path()));
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    ScriptedUploader uploader(split < 0 ? QList<QByteArray>{bytes}
                                        : QList<QByteArray>{bytes.left(split), bytes.mid(split + 1)});
    const UploadEndpoints endpoints{QStringLiteral("http://default.invalid"),
                                    QStringLiteral("http://alternative.invalid")};
    const ReportUpload::Run run = ReportUpload::send(uploader, endpoints, QStringLiteral("coordinator"), "report",
                                                     QStringLiteral("Failed"), false);
    if (run.reply.size() > 4096)
        finding("reply longer than 4096 characters", int(run.reply.size()));
    if (run.outcome != ReportUpload::Outcome::Uploaded)
        return 0;
    if (run.reference.isEmpty())
        finding("uploaded without a reference");
    const TextCodec codec;
    const QString line = ReportUpload::logLine(QDate(2026, 5, 2), run.reply, QStringLiteral("123456"));
    if (!ReportUpload::appendLog(folder.path(), line, codec))
        return 0; // a reply the code page cannot hold is refused, not logged
    const QStringList logged = ReportUpload::listByDate(folder.path(), codec);
    // Logged with a control character of the reply as a blank and a double
    // quote as an apostrophe.
    QString expected = FieldText::withoutControls(line);
    expected.replace(u'"', u'\'');
    if (logged != QStringList{expected})
        finding("the upload log does not read back as the line logged", int(logged.size()));
    (void)ReportUpload::listByEvent(folder.path(), codec);
    return 0;
}
