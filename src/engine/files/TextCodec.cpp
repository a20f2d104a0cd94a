#include "files/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace scv {

const char *TextCodec::name() const
{
    return m_codePage == CodePage::ShiftJis ? "Shift_JIS" : "windows-1252";
}

Result<QByteArray> TextCodec::encode(const QString &text) const
{
    QStringEncoder encoder(name(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return Result<QByteArray>::fail(
            0, QStringLiteral("Text cannot be written in code page %1: %2").arg(QString::fromLatin1(name()), text));
    return bytes;
}

QString TextCodec::decode(const QByteArray &bytes) const
{
    QStringDecoder decoder(name(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool TextCodec::canEncode(const QString &text) const
{
    return encode(text).ok();
}

} // namespace scv
