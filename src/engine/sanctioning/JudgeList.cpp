#include "sanctioning/JudgeList.h"

#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "files/SequentialText.h"

#include <QFile>

namespace scv {

QList<JudgeList::Row> JudgeList::read(const QString &path, const TextCodec &codec)
{
    QList<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    SequentialTextReader reader(codec.decode(file.readAll()));
    while (rows.size() < RowCount && !reader.atEnd()) {
        const std::optional<double> number = reader.readNumber();
        const std::optional<QString> text = reader.readText();
        if (!number || !text)
            break;
        rows.append(Row{SequentialText::formatNumber(*number), *text});
    }
    return rows;
}

Status JudgeList::write(const QString &path, const QList<Row> &rows, const TextCodec &codec)
{
    SequentialTextWriter writer;
    for (int i = 0; i < RowCount; ++i) {
        const Row row = i < rows.size() ? rows.at(i) : Row{QStringLiteral("0"), QStringLiteral(" ")};
        writer.number(SequentialText::numericValue(row.number).value_or(0));
        writer.text(savedText(row.text));
        writer.endLine();
    }
    const Result<QByteArray> bytes = writer.encode(codec);
    if (!bytes)
        return Status(bytes.failure());
    return AtomicFileWriter::writeBytes(path, bytes.value());
}

QString JudgeList::savedNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    QString result;
    if (number.length() == 8)
        result = number;
    else if (number.length() >= 4 && number.length() <= 7)
        result = completeMembershipNumber(number);
    if (result.length() < 4 || result.length() > 8 || !SequentialText::numericValue(result))
        return QStringLiteral("0");
    return result;
}

QString JudgeList::savedText(const QString &typed)
{
    QString text = typed;
    text.remove(u'"');
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    text = text.mid(start);
    return text.length() < 3 ? QStringLiteral(" ") : text;
}

} // namespace scv
