/*
 * Sends a report to a configured server, falling back to an alternative address, and keeps a text
 * log of uploads. The addresses are read and normalised first; send then probes, posts and
 * interprets the answer, collecting what the organiser is to be told in the returned Run. It does
 * not write the log itself: logLine builds an entry and appendLog stores it. The two list
 * functions read the log back and sort it, newest date first or by event.
 */
#include "sanctioning/ReportUpload.h"

#include "common/SortedList.h"
#include "files/AtomicFileWriter.h"
#include "files/FieldText.h"
#include "files/SequentialText.h"
#include "ports/ReportUploader.h"
#include "sanctioning/UploadMessages.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

namespace scv {

namespace {

// A log that cannot be opened, such as one not yet written, gives an empty list. Reading stops at
// the first text that cannot be read and keeps those before it.
QStringList readLog(const QString &dataFolder, const TextCodec &codec)
{
    QFile file(ReportUpload::logFile(dataFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    SequentialTextReader reader(codec.decode(file.readAll()));
    QStringList texts;
    while (!reader.atEnd()) {
        const std::optional<QString> text = reader.readText();
        if (!text)
            break;
        if (!text->isEmpty())
            texts.append(*text);
    }
    return texts;
}

// What the organiser is told of a failed exchange.
QString failureText(const ReportUploader::Reply &reply, bool japanese)
{
    using Failure = ReportUploader::Reply::Failure;
    switch (reply.failure) {
    case Failure::NoAddress:
        return UploadMessages::noAddress(japanese);
    case Failure::ClosedWithoutAnswer:
        return UploadMessages::closedWithoutAnswer(japanese);
    case Failure::NoAnswerInTime:
        return UploadMessages::noAnswerWithin(reply.waitedSeconds, japanese);
    case Failure::AnswerCut:
        return UploadMessages::answerCut(japanese);
    case Failure::None:
    case Failure::Other:
        break;
    }
    return reply.errorText;
}

// SortedList numbers its keys from 1, hence the loop bounds.
QStringList sortedDescending(const QStringList &keys)
{
    SortedList sorted;
    for (const QString &key : keys)
        sorted.add(key, 0);
    QStringList result;
    for (int n = 1; n <= sorted.count(); ++n)
        result.append(sorted.keyDescending(n));
    return result;
}

} // namespace

// A missing file or key yields an empty value, which endpointFrom turns into an empty address.
UploadEndpoints UploadEndpoints::read(const QString &programFolder)
{
    QSettings settings(QDir(programFolder).filePath(QString::fromLatin1(FileName)), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("upload"));
    UploadEndpoints endpoints;
    endpoints.defaultUrl = endpointFrom(settings.value(QStringLiteral("default")).toString());
    endpoints.alternativeUrl = endpointFrom(settings.value(QStringLiteral("alternative")).toString());
    return endpoints;
}

// Keeps only the scheme, host and port of the configured text and sets the fixed Path. A
// configured path, query or user name is dropped. Anything but http or https with a host gives an
// empty string.
QString UploadEndpoints::endpointFrom(const QString &configured)
{
    QUrl url(configured.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return {};
    QUrl endpoint;
    endpoint.setScheme(scheme);
    endpoint.setHost(url.host());
    // QUrl reports -1 when no port was given, and setting -1 leaves the port out again.
    endpoint.setPort(url.port());
    endpoint.setPath(QString::fromLatin1(Path));
    return endpoint.toString();
}

// Probes the default, takes the alternative if that fails, then posts. A post can fall back to the
// alternative only once, and only if no answer had begun. An answer without a reference also leads
// to the alternative when one is set up.
ReportUpload::Run ReportUpload::send(ReportUploader &uploader, const UploadEndpoints &endpoints,
                                     const QString &userName, const QByteArray &body,
                                     const QString &responseFailureText, bool japanese)
{
    Run run;
    QString url = endpoints.defaultUrl;
    // How the default failed, told when no alternative is set up to try.
    QString defaultFailure;
    // A failure of the default is held back unless its name was not resolved, because the
    // alternative may still succeed. If the alternative then has no address, the held text is
    // reported in its place.
    auto connectionFailed = [&](const ReportUploader::Reply &reply) {
        if (run.alternativeTaken) {
            if (reply.failure == ReportUploader::Reply::Failure::NoAddress && !defaultFailure.isEmpty())
                run.notices.append({0, defaultFailure, true, false});
            else if (reply.nameNotResolved)
                run.notices.append({1696, {}, false, false});
            else
                run.notices.append({0, failureText(reply, japanese), true, false});
        } else {
            if (reply.nameNotResolved)
                run.notices.append({1697, {}, false, false});
            else
                defaultFailure = failureText(reply, japanese);
        }
    };
    // Takes the alternative; false when it cannot be reached.
    auto takeAlternative = [&]() {
        // Set before the probe, so that connectionFailed treats a failing probe as the
        // alternative's failure.
        run.alternativeTaken = true;
        url = endpoints.alternativeUrl;
        const ReportUploader::Reply probe = uploader.probe(url, userName);
        if (!probe.connected) {
            connectionFailed(probe);
            return false;
        }
        return true;
    };

    const ReportUploader::Reply probe = uploader.probe(url, userName);
    if (!probe.connected) {
        connectionFailed(probe);
        if (!takeAlternative()) {
            run.outcome = Outcome::ProbeFailed;
            return run;
        }
    }
    // Runs at most twice: once the alternative is taken, each path through the body returns.
    for (;;) {
        const ReportUploader::Reply reply = uploader.post(url, userName, body);
        if (!reply.connected && reply.answerBegun) {
            // The server had the report: sending it again, here or to the
            // alternative, could report the event twice.
            run.notices.append(
                {0, failureText(reply, japanese) + QStringLiteral("\r") + UploadMessages::mayHaveArrived(japanese),
                 true, false});
            run.outcome = Outcome::SendFailed;
            return run;
        }
        if (!reply.connected) {
            connectionFailed(reply);
            if (run.alternativeTaken) {
                run.outcome = Outcome::SendFailed;
                return run;
            }
            if (!takeAlternative()) {
                run.outcome = Outcome::ProbeFailed;
                return run;
            }
            continue;
        }
        run.reply = replyText(reply.body);
        run.reference = referenceOf(run.reply);
        if (!run.reference.isEmpty()) {
            run.outcome = Outcome::Uploaded;
            return run;
        }
        if (run.alternativeTaken) {
            run.notices.append({1349, responseFailureText + QStringLiteral("\r") + run.reply, true, true});
            run.outcome = Outcome::Rejected;
            return run;
        }
        // The default answered: with no alternative to try, its answer is
        // what the organiser is told.
        if (endpoints.alternativeUrl.isEmpty()) {
            run.notices.append(
                {0, UploadMessages::defaultNotConfirmed(japanese) + QStringLiteral("\r") + run.reply, true, true});
            run.outcome = Outcome::Rejected;
            return run;
        }
        if (!takeAlternative()) {
            run.outcome = Outcome::ProbeFailed;
            return run;
        }
    }
}

// Latin-1 maps each byte to one character, so the cut at 4096 bytes cannot split one. Line ends
// are removed because referenceOf tests the rest of the text as a number.
QString ReportUpload::replyText(const QByteArray &reply)
{
    QString text = QString::fromLatin1(reply.left(4096));
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Only a numeric text after the prefix counts as confirmation: "upload: 1234" gives 1234, while
// "Upload: failed" gives an empty string and so no success.
QString ReportUpload::referenceOf(const QString &reply)
{
    if (reply.left(8).compare(QStringLiteral("Upload: "), Qt::CaseInsensitive) != 0)
        return {};
    const QString rest = reply.mid(8);
    return SequentialText::numericValue(rest) ? rest : QString();
}

// The date comes first with the year leading, so sorting the lines as text also sorts them by
// date, which listByDate relies on.
QString ReportUpload::logLine(const QDate &date, const QString &reply, const QString &sanctioningNumber)
{
    return date.toString(QStringLiteral("yyyyMMdd")) + u'/' + reply + u'/' + sanctioningNumber;
}

QString ReportUpload::logFile(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("UploadLog"));
}

Status ReportUpload::appendLog(const QString &dataFolder, const QString &line, const TextCodec &codec)
{
    // The reply is the server's text: a control character in it is logged
    // as the blank the log's reader would read it as.
    QString safe = FieldText::withoutControls(line);
    // The line is stored between double quotes, so a quote inside it would end the text early when
    // read back.
    safe.replace(u'"', u'\'');
    return LineAppender::appendLine(logFile(dataFolder), u'"' + safe + u'"', codec);
}

QStringList ReportUpload::listByDate(const QString &dataFolder, const TextCodec &codec)
{
    return sortedDescending(readLog(dataFolder, codec));
}

QStringList ReportUpload::listByEvent(const QString &dataFolder, const TextCodec &codec)
{
    QStringList keys;
    for (const QString &text : readLog(dataFolder, codec)) {
        // The reply may contain slashes itself, so the event's number is taken after the last one.
        // Texts without a slash, or with their only slash at the start, are skipped.
        const qsizetype last = text.lastIndexOf(u'/');
        if (text.length() < 3 || last < 1)
            continue;
        // Moves the number to the front as the sort key: "D/R/N" becomes "N D/R".
        keys.append(text.mid(last + 1) + u' ' + text.left(last));
    }
    return sortedDescending(keys);
}

} // namespace scv
