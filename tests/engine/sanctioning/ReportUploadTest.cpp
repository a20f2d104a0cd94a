// The upload's endpoints read from the deployment settings, and how a reply
// is judged.

#include "sanctioning/ReportUpload.h"

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace scv {
namespace {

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
    EXPECT_TRUE(UploadEndpoints::read(folders.programFolder()).defaultUrl.isEmpty());
    QFile ini(QDir(folders.programFolder()).filePath(QString::fromLatin1(UploadEndpoints::FileName)));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[upload]\r\ndefault=https://one.example.org\r\nalternative=gopher://two.example.org\r\n");
    ini.close();
    const UploadEndpoints endpoints = UploadEndpoints::read(folders.programFolder());
    EXPECT_EQ(endpoints.defaultUrl, QStringLiteral("https://one.example.org/upload/postfile.asp"));
    EXPECT_TRUE(endpoints.alternativeUrl.isEmpty());
}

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

} // namespace
} // namespace scv
