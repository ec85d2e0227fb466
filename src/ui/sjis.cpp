// Shift-JIS at the edge: the program's rows stay bytes; only what is shown or put on the clipboard
// is decoded.
#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstdint>
#include <cstring>

#include "sjistext.h"

namespace fr {

namespace {

// What each character decodes to, filled in as characters are met: first the 128 bytes from 0x80
// standing alone, then for each of the 60 lead bytes the 192 bytes from 0x40 that can follow it.
// Shift-JIS has no state, so what the converter gives for one character alone is what it gives
// for it anywhere; asking it once per character and keeping the answer costs one look-up a
// character after that, where the converter costs several times more. Zero marks an entry not yet
// asked for; one the converter really answers with zero is merely asked again.
constexpr std::size_t singleEntries = 0x80;
constexpr std::size_t trailsPerLead = 0x100 - 0x40;
constexpr std::size_t leadBytes = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
std::array<char16_t, singleEntries + leadBytes * trailsPerLead> decodedCharacters{};

// The entry of the pair lead, trail; lead is a lead byte and trail at least 0x40.
std::size_t pairEntry(unsigned char lead, unsigned char trail)
{
    const std::size_t leadIndex = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + (0x9F - 0x81 + 1);
    return singleEntries + leadIndex * trailsPerLead + (trail - 0x40u);
}

// The converter's answer for one character of one or two bytes; a character it gives no single
// clean UTF-16 unit for becomes U+FFFD. It answers a byte it cannot map with U+001A or U+FFFD and
// a lead byte without its second byte with nothing. One converter serves every character: making
// one opens a converter of ICU's.
char16_t askConverter(std::string_view character)
{
    static QStringDecoder decoder("windows-31j");
    decoder.resetState();
    const QString decoded =
        decoder.decode(QByteArrayView(character.data(), static_cast<qsizetype>(character.size())));
    const bool clean = decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter &&
                       decoded[0] != QChar(0x1A);
    return clean ? decoded[0].unicode() : char16_t{QChar::ReplacementCharacter};
}

char16_t decodedCharacter(std::size_t entry, std::string_view character)
{
    char16_t& known = decodedCharacters[entry];
    if (known == 0) known = askConverter(character);
    return known;
}

// Whether all eight bytes at p are below 0x80. Rows are mostly blanks, digits and colons around
// double-byte titles: such stretches are widened eight at a time.
bool eightAscii(const char* p)
{
    std::uint64_t eight = 0;
    std::memcpy(&eight, p, sizeof eight);
    return (eight & 0x8080808080808080u) == 0;
}

}  // namespace

// Bytes below 0x80 are ASCII and taken as they are: the converter would swap 0x1A and 0x7F, as
// IBM's tables do. A lead byte takes the next byte into its character unless that byte is a
// control, a blank, a digit or one of the punctuation marks below 0x40, or DEL: none of them is
// ever a second byte, so a stray lead byte never swallows the CR of a line end or the blank after
// it. Every character is one UTF-16 unit, so the text is never longer than its bytes.
QString decodeSjis(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        if (i + 8 <= size && eightAscii(data + i)) {
            for (std::size_t k = 0; k < 8; ++k) out[k] = static_cast<unsigned char>(data[i + k]);
            out += 8;
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        if (isLeadByte(c) && i + 1 < size) {
            const auto next = static_cast<unsigned char>(data[i + 1]);
            if (next >= 0x40 && next != 0x7F) {
                *out++ = decodedCharacter(pairEntry(c, next), bytes.substr(i, 2));
                i += 2;
                continue;
            }
        }
        *out++ = decodedCharacter(c - 0x80u, bytes.substr(i, 1));
        ++i;
    }
    text.truncate(static_cast<qsizetype>(out - begin));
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
