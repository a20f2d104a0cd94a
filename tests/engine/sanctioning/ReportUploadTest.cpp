// The upload's endpoints read from the deployment settings, how a reply is
// judged, and where a report goes when an endpoint fails.

#include "sanctioning/ReportUpload.h"

#include "ports/ReportUploader.h"
#include "sanctioning/UploadMessages.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {
namespace {

// The fixed upload path replaces whatever path, query and fragment were configured, while a port
// is kept. Surrounding blanks are dropped and scheme and host come out in lower case. Another
// scheme, a missing scheme or a missing host gives an empty endpoint, which the sending code
// treats as no address.
TEST(ReportUpload, EndpointsTakeSchemeHostAndPortOnly)
{
    const struct
    {
        const char *configured;
        const char *endpoint;
    } cases[] = {
        {"https://upload.example.org", "https://upload.example.org/upload/postfile.asp"},
        {"  HTTP://Upload.Example.org:8080/other/path?x=1#y ", "http://upload.example.org:8080/upload/postfile.asp"},
        {"http://127.0.0.1:5000", "http://127.0.0.1:5000/upload/postfile.asp"},
        {"ftp://upload.example.org", ""},
        {"file:///etc/passwd", ""},
        {"upload.example.org", ""},
        {"http://", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(UploadEndpoints::endpointFrom(QString::fromLatin1(c.configured)).toStdString(),
                  std::string(c.endpoint));
    }
}

TEST(ReportUpload, EndpointsAreReadFromTheProgramFolder)
{
    TestFolders folders;
    // Without a settings file the default endpoint is simply empty; reading reports no error.
    EXPECT_TRUE(UploadEndpoints::read(folders.programFolder()).defaultUrl.isEmpty());
    QFile ini(QDir(folders.programFolder()).filePath(QString::fromLatin1(UploadEndpoints::FileName)));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The two keys are judged separately: the gopher address is rejected and leaves the
    // alternative empty, while the default beside it is still accepted.
    ini.write("[upload]\r\ndefault=https://one.example.org\r\nalternative=gopher://two.example.org\r\n");
    // Closing flushes the text to disk, so that the read below finds it.
    ini.close();
    const UploadEndpoints endpoints = UploadEndpoints::read(folders.programFolder());
    EXPECT_EQ(endpoints.defaultUrl, QStringLiteral("https://one.example.org/upload/postfile.asp"));
    EXPECT_TRUE(endpoints.alternativeUrl.isEmpty());
}

// The reply must be the word, a colon, one blank and digits up to the end, in any letter case.
// "Upload:12345" fails for want of the blank. Line ends are stripped from the end alone, so
// "Upload: 12\r\nX: 3" keeps its second line and does not confirm.
TEST(ReportUpload, OnlyANumberAfterUploadConfirms)
{
    const struct
    {
        const char *reply;
        const char *reference;
    } cases[] = {
        {"Upload: 12345\r\n", "12345"},
        {"upload: 12345", "12345"},
        {"UPLOAD: 7\n\n", "7"},
        {"Upload: abc", ""},
        {"Upload:12345", ""},
        {"Uploaded: 12345", ""},
        {"Upload: ", ""},
        {"Upload: 12\r\nX: 3", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        const QString text = ReportUpload::replyText(QByteArray(c.reply));
        EXPECT_FALSE(text.endsWith(u'\n') || text.endsWith(u'\r'));
        EXPECT_EQ(ReportUpload::referenceOf(text).toStdString(), std::string(c.reference));
    }
}

// Both endpoints answer the probe (an empty address does not); each POST to
// the default gets defaultPost, each to the alternative alternativePost.
class ScriptedUploader : public ReportUploader
{
public:
    // Both names are in the reserved .invalid domain, and the class answers from its fields, so
    // nothing goes over the network.
    static constexpr const char *Default = "http://default.invalid/upload/postfile.asp";
    static constexpr const char *Alternative = "http://alternative.invalid/upload/postfile.asp";

    // A complete exchange; whether the body confirms the upload is left to ReportUpload.
    static Reply answered(const QByteArray &body)
    {
        Reply reply;
        reply.connected = true;
        reply.failure = Reply::Failure::None;
        reply.body = body;
        return reply;
    }
    // Here answerBegun decides whether the report may be posted again. The 60 seconds reappear in
    // the message expected for a silent alternative.
    static Reply failed(Reply::Failure failure, bool answerBegun = false)
    {
        Reply reply;
        reply.failure = failure;
        reply.answerBegun = answerBegun;
        reply.waitedSeconds = 60;
        return reply;
    }

    Reply probe(const QString &url, const QString &) override
    {
        return url.isEmpty() ? failed(Reply::Failure::NoAddress) : answered({});
    }
    Reply post(const QString &url, const QString &, const QByteArray &) override
    {
        // Noted before the reply is chosen, so a post that fails is counted too.
        posts.append(url);
        return url == QLatin1String(Default) ? defaultPost : alternativePost;
    }

    Reply defaultPost;
    Reply alternativePost;
    QStringList posts;
};

// Once the default has begun to answer, it may already hold the report, and a second post could
// deliver it twice; sending stops there and the user is told it may have arrived. A connection
// closed before answering, or no answer in time, lets the alternative try. So does a complete
// reply without a number, as with "Upload: x".
TEST(ReportUpload, TheAlternativeGetsTheReportUnlessTheDefaultBeganToAnswer)
{
    using Failure = ReportUploader::Reply::Failure;
    using S = ScriptedUploader;
    // The texts come from UploadMessages itself, so the cases check which message is chosen and
    // not its wording.
    const QString closed = UploadMessages::closedWithoutAnswer(false);
    const QString mayHaveArrived =
        UploadMessages::answerCut(false) + QStringLiteral("\r") + UploadMessages::mayHaveArrived(false);
    // The posts field counts sends to both endpoints together, and an empty told means that no
    // notice is expected.
    const struct
    {
        const char *name;
        ReportUploader::Reply defaultPost;
        ReportUploader::Reply alternativePost;
        bool alternativeSetUp;
        bool japanese;
        ReportUpload::Outcome outcome;
        int posts;
        QString told;
    } cases[] = {
        {"closed before answering",
         S::failed(Failure::ClosedWithoutAnswer),
         S::answered("Upload: 7"),
         true,
         false,
         ReportUpload::Outcome::Uploaded,
         2,
         {}},
        {"no answer in time",
         S::failed(Failure::NoAnswerInTime),
         S::answered("Upload: 7"),
         true,
         false,
         ReportUpload::Outcome::Uploaded,
         2,
         {}},
        {"answer broken off", S::failed(Failure::AnswerCut, true), S::answered("Upload: 7"), true, false,
         ReportUpload::Outcome::SendFailed, 1, mayHaveArrived},
        {"answer broken off, Japanese", S::failed(Failure::AnswerCut, true), S::answered("Upload: 7"), true, true,
         ReportUpload::Outcome::SendFailed, 1,
         UploadMessages::answerCut(true) + QStringLiteral("\r") + UploadMessages::mayHaveArrived(true)},
        {"both closed before answering", S::failed(Failure::ClosedWithoutAnswer),
         S::failed(Failure::ClosedWithoutAnswer), true, false, ReportUpload::Outcome::SendFailed, 2, closed},
        {"alternative silent, Japanese", S::failed(Failure::ClosedWithoutAnswer), S::failed(Failure::NoAnswerInTime),
         true, true, ReportUpload::Outcome::SendFailed, 2, UploadMessages::noAnswerWithin(60, true)},
        {"alternative broken off", S::answered("Upload: x"), S::failed(Failure::AnswerCut, true), true, false,
         ReportUpload::Outcome::SendFailed, 2, mayHaveArrived},
        {"no alternative set up", S::failed(Failure::ClosedWithoutAnswer), S::answered("Upload: 7"), false, false,
         ReportUpload::Outcome::ProbeFailed, 1, closed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new uploader for each case, since its list of posts would otherwise carry over into
        // the next count.
        ScriptedUploader uploader;
        uploader.defaultPost = c.defaultPost;
        uploader.alternativePost = c.alternativePost;
        // Without an alternative its address is empty, and the scripted probe answers NoAddress.
        // The outcome is then ProbeFailed, though the notice still tells how the default's post
        // failed.
        const UploadEndpoints endpoints{QString::fromLatin1(S::Default),
                                        c.alternativeSetUp ? QString::fromLatin1(S::Alternative) : QString()};
        const ReportUpload::Run run = ReportUpload::send(uploader, endpoints, QStringLiteral("12345678"), "report",
                                                         QStringLiteral("Failure: "), c.japanese);
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(uploader.posts.size(), c.posts);
        // The default is tried exactly once in each case, so a count of 2 means that the second
        // post went to the alternative.
        EXPECT_EQ(uploader.posts.count(QString::fromLatin1(S::Default)), 1);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(run.notices.isEmpty());
        } else {
            // Two failed posts still give a single notice, and it describes the later one: after a
            // closed default and a silent alternative, the user reads about the 60 seconds without
            // an answer.
            ASSERT_EQ(run.notices.size(), 1);
            EXPECT_EQ(run.notices.first().text.toStdString(), c.told.toStdString());
            EXPECT_TRUE(run.notices.first().beep);
        }
    }
}

// A log line joins date, reply and membership number with slashes, so the reply's own characters
// must not disturb its reading back.
TEST(ReportUpload, TheLogReadsBackAsLoggedWhateverTheReplyHolds)
{
    const QTemporaryDir folder;
    const TextCodec codec;
    // A double quote and a control character of the server's reply: logged as
    // an apostrophe and a blank, and read back so.
    const QString line =
        ReportUpload::logLine(QDate(2026, 5, 2), QStringLiteral("Upload: \"123\"\f"), QStringLiteral("01-02-00345"));
    ASSERT_TRUE(ReportUpload::appendLog(folder.path(), line, codec).ok());
    // The blank before the second slash is what became of the form feed; the date is written as
    // year, month and day without separators.
    EXPECT_EQ(ReportUpload::listByDate(folder.path(), codec),
              QStringList{QStringLiteral("20260502/Upload: '123' /01-02-00345")});
}

} // namespace
} // namespace scv
