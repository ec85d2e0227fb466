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

// Bytes below 0x80 are ASCII and taken as they are: the converter would swap 0x1A and 0x7F, as
// IBM's tables do. Only the runs of other characters go through it.
QString decodeSjis(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder("windows-31j");
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            text += QLatin1Char(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80)
            i += isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const QByteArrayView run(bytes.data() + start, static_cast<qsizetype>(i - start));
        decoder.resetState();
        const QString decoded = decoder.decode(run);
        text += decoder.hasError() ? decodeByCharacters(run) : decoded;
    }
    return text;
}

std::string encodeSjis(const QString& text)
{
    QStringEncoder encoder("windows-31j");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].unicode() < 0x80) {
            bytes += static_cast<char>(text[i].unicode());
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i].unicode() >= 0x80) ++i;
        const QByteArray run = encoder.encode(QStringView(text).sliced(start, i - start));
        bytes.append(run.constData(), static_cast<std::size_t>(run.size()));
    }
    return bytes;
}

Bytes toSjis(std::string_view utf8)
{
    return encodeSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string fromSjis(std::string_view sjis) { return decodeSjis(sjis).toStdString(); }

}  // namespace fr
