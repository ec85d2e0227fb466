// Shift-JIS at the edge: the program's rows stay bytes; only what is shown or put on the clipboard
// is decoded.
#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

#include "sjistext.h"

namespace fr {

namespace {

// A lead byte takes the next byte into its character unless that byte is a control, a blank, a
// digit or one of the punctuation marks below 0x40, or DEL: none of them is ever a second byte, so
// a stray lead byte never swallows the CR of a line end or the blank after it.
std::size_t characterLength(std::string_view bytes, std::size_t i)
{
    if (!isLeadByte(static_cast<unsigned char>(bytes[i])) || i + 1 >= bytes.size()) return 1;
    const auto next = static_cast<unsigned char>(bytes[i + 1]);
    return next >= 0x40 && next != 0x7F ? 2 : 1;
}

// The converter answers a byte it cannot map with U+001A or U+FFFD and says nothing of a lead byte
// left at the end; its error flag also outlives resetState(). So what it gave is judged by
// itself: every character of Shift-JIS is one UTF-16 unit, and never one of those two marks.
bool decodedCleanly(const QString& decoded, std::size_t characters)
{
    // Qt's own character search is vectorised: a loop over the characters would cost a good part
    // of what the decoding itself does.
    return static_cast<std::size_t>(decoded.size()) == characters &&
           !decoded.contains(QChar(0x1A)) && !decoded.contains(QChar::ReplacementCharacter);
}

// Whether the last byte is a lead byte that starts a character.
bool endsInLoneLeadByte(std::string_view bytes)
{
    return !bytes.empty() && isLeadByte(static_cast<unsigned char>(bytes.back())) &&
           startsCharacter(bytes, 0, bytes.size() - 1);
}

// One character at a time, so that a byte that does not decode costs one replacement mark and
// nothing around it. Used only when a run did not decode cleanly.
QString decodeByCharacters(QStringDecoder& decoder, std::string_view run)
{
    QString out;
    out.reserve(static_cast<qsizetype>(run.size()));
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t length = characterLength(run, i);
        decoder.resetState();
        const QString one =
            decoder.decode(QByteArrayView(run.data() + i, static_cast<qsizetype>(length)));
        out += decodedCleanly(one, 1) ? one : QString(QChar::ReplacementCharacter);
        i += length;
    }
    return out;
}

// One converter for every text: making one opens a converter of ICU's, which costs more than
// decoding a row. Each use starts from its initial state.
QStringDecoder& sjisDecoder()
{
    static QStringDecoder decoder("windows-31j");
    decoder.resetState();
    return decoder;
}

}  // namespace

// Bytes below 0x80 are ASCII and taken as they are: the converter would swap 0x1A and 0x7F, as
// IBM's tables do. Only the runs of other characters go through it.
QString decodeSjis(std::string_view bytes)
{
    // The converter keeps every ASCII byte but 0x1A, 0x1C and 0x7F, which it moves among
    // themselves. A text without them that decodes cleanly in one call gives what the runs below
    // would give, since each character decodes on its own; one call costs a fraction of a call
    // per run. Where it leaves no mark it has paired every lead byte as characterLength does; only
    // a lead byte at the very end can it keep back without one.
    if (std::memchr(bytes.data(), 0x1A, bytes.size()) == nullptr &&
        std::memchr(bytes.data(), 0x1C, bytes.size()) == nullptr &&
        std::memchr(bytes.data(), 0x7F, bytes.size()) == nullptr) {
        QStringDecoder& whole = sjisDecoder();
        QString text =
            whole.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (decodedCleanly(text, static_cast<std::size_t>(text.size())) &&
            !endsInLoneLeadByte(bytes))
            return text;
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    QStringDecoder& decoder = sjisDecoder();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            text += QLatin1Char(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t characters = 0;
        for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80; ++characters)
            i += characterLength(bytes, i);
        const std::string_view run = bytes.substr(start, i - start);
        decoder.resetState();
        const QString decoded =
            decoder.decode(QByteArrayView(run.data(), static_cast<qsizetype>(run.size())));
        text += decodedCleanly(decoded, characters) ? decoded : decodeByCharacters(decoder, run);
    }
    return text;
}

std::string encodeSjis(const QString& text)
{
    static QStringEncoder encoder("windows-31j");  // one for all, as the decoder above
    encoder.resetState();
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

// The runtime's text operations (formruntime.h), defined beside the converters. This file needs
// nothing but Qt Core, so that the decoder can be built on its own for fuzzing.
std::string toSjis(std::string_view utf8)
{
    return encodeSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string fromSjis(std::string_view sjis)
{
    return decodeSjis(sjis).toStdString();
}

}  // namespace fr
