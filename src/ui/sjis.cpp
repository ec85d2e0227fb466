// Shift-JIS at the edge: the program's rows stay bytes; only what is shown or put on the clipboard
// is decoded.
#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace fr {

namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One character at a time, so that a byte that does not decode costs one replacement mark and
// nothing around it. Used only when the whole text did not decode cleanly.
QString decodeByCharacters(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-31j");
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const qsizetype length = isLeadByte(c) && i + 1 < bytes.size() ? 2 : 1;
        decoder.resetState();
        const QString one = decoder.decode(bytes.sliced(i, length));
        if (decoder.hasError() || one.isEmpty())
            out += QChar::ReplacementCharacter;
        else
            out += one;
        i += length;
    }
    return out;
}

}  // namespace

QString decodeSjis(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return QString::fromLatin1(view);
    QStringDecoder decoder("windows-31j");
    QString text = decoder.decode(view);
    if (!decoder.hasError()) return text;
    return decodeByCharacters(view);
}

std::string encodeSjis(const QString& text)
{
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Bytes toSjis(std::string_view utf8)
{
    return encodeSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string fromSjis(std::string_view sjis) { return decodeSjis(sjis).toStdString(); }

}  // namespace fr
