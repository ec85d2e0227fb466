// Shift-JIS at the edge: the program's rows stay bytes; only what is shown or put on the clipboard
// is decoded.
#include "sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "sjistext.h"

namespace fr {

namespace {

// A noncharacter, which no character of Shift-JIS decodes to (one that did would only be asked for
// again each time).
constexpr char16_t unasked = 0xFFFF;

// A lead byte takes the next byte into its character unless that byte is a control, a blank, a
// digit or one of the punctuation marks below 0x40, or DEL: none of them is ever a second byte, so
// a stray lead byte never swallows the CR of a line end or the blank after it.
bool canFollowLead(unsigned char byte)
{
    return byte >= 0x40 && byte != 0x7F;
}

// Where the pairs of a lead byte start in the table below, less 0x40: after the 256 single bytes,
// 192 entries for each lead byte, 0x81..0x9F first, then 0xE0..0xFC.
constexpr std::size_t pairBase(std::size_t lead)
{
    const std::size_t place = lead - 0x81 - (lead > 0xDF ? 0x40 : 0);
    return 0x100 - 0x40 + 192 * place;
}

// What each character decodes to: first every byte standing alone (those below 0x80 are
// themselves), then for each of the 60 lead bytes the 192 bytes from 0x40 that can follow it.
// Shift-JIS has no state, so what the converter gives for one character alone is what it gives for
// it anywhere; asking it once per character, as the character is first met, and keeping the answer
// turns every later one into a look-up, several times faster than the converter. The table takes
// 23 KB; the program's one thread fills it.
class DecodedCharacters {
public:
    DecodedCharacters()
    {
        entries_.fill(unasked);
        for (std::size_t c = 0; c < 0x80; ++c) entries_[c] = static_cast<char16_t>(c);
    }

    // What the entry decodes to; character is the character's bytes, one or with pair 1 two,
    // looked at only the first time.
    char16_t decoded(std::size_t entry, const unsigned char* character, std::uint64_t pair)
    {
        char16_t& known = entries_[entry];
        if (known == unasked) [[unlikely]]
            known =
                askConverter(std::string_view(reinterpret_cast<const char*>(character), 1 + pair));
        return known;
    }

private:
    // The converter's answer for one character of one or two bytes; a character it gives no
    // single clean UTF-16 unit for becomes U+FFFD. It answers a byte it cannot map with U+001A or
    // U+FFFD and a lead byte without its second byte with nothing. One converter serves every
    // character (making one opens one of ICU's), each time from its initial state.
    char16_t askConverter(std::string_view character)
    {
        decoder_.resetState();
        const QString decoded = decoder_.decode(
            QByteArrayView(character.data(), static_cast<qsizetype>(character.size())));
        const bool clean = decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter &&
                           decoded[0] != QChar(0x1A);
        return clean ? decoded[0].unicode() : char16_t{QChar::ReplacementCharacter};
    }

    std::array<char16_t, pairBase(0xFC) + 0x100> entries_;
    QStringDecoder decoder_{"windows-31j"};
};

// Of each run of set bits, the bits at an even distance from the run's first one. With bit k set
// when byte k is a lead byte followed by a byte that can follow one, these are the bytes that
// start a pair: a run pairs up from its start, since the byte in front of it ends a character.
std::uint64_t evenInRuns(std::uint64_t runs)
{
    constexpr std::uint64_t evenBits = 0x5555555555555555u;
    const std::uint64_t firsts = runs & ~(runs << 1);
    // Adding a run's first bit clears the run and carries out of it: what changes is the run.
    const std::uint64_t runsFromEven = ((runs + (firsts & evenBits)) ^ runs) & runs;
    return (runsFromEven & evenBits) | (runs & ~runsFromEven & ~evenBits);
}

// A block of up to 64 bytes of the text: where its characters start, and their table entries.
struct Block {
    std::uint64_t pairs = 0;                // bit k: byte k starts a pair
    std::uint64_t starts = 0;               // bit k: byte k starts a character
    std::array<std::uint16_t, 64> entries;  // of each byte that starts a character
};

// Bit k of the result: byte k of the block is a lead byte and byte k + 1 (of the block or the one
// after it, if any) can follow it.
std::uint64_t leadsWithFollower(const unsigned char* block, std::size_t length, bool byteAfter)
{
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < length; ++k) {
        const unsigned char next = k + 1 < length || byteAfter ? block[k + 1] : 0;
        bits |= (std::uint64_t{isLeadByte(block[k])} & std::uint64_t{canFollowLead(next)}) << k;
    }
    return bits;
}

// The table entry of each character of the block.
void findEntries(const unsigned char* bytes, Block& block)
{
    for (std::uint64_t starts = block.starts; starts != 0; starts &= starts - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(starts));
        const bool pair = ((block.pairs >> k) & 1) != 0;
        block.entries[k] =
            static_cast<std::uint16_t>(pair ? pairBase(bytes[k]) + bytes[k + 1] : bytes[k]);
    }
}

#ifdef __SSE2__
// leadsWithFollower for 64 bytes with the byte after them, sixteen at a time. Without SSE2 the
// two below do the same byte by byte.
std::uint64_t leadsWithFollower64(const unsigned char* block)
{
    // Compared as signed bytes: 0x81..0x9F is -127..-97, 0xE0..0xFC is -32..-4, 0x40..0x7E
    // 64..126, and every byte from 0x80 is negative.
    const auto signedBytes = [](std::int8_t value) {
        return _mm_set1_epi8(static_cast<char>(value));
    };
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < 64; k += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k + 1));
        const __m128i lead = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(here, signedBytes(-128)),
                                                        _mm_cmplt_epi8(here, signedBytes(-96))),
                                          _mm_and_si128(_mm_cmpgt_epi8(here, signedBytes(-33)),
                                                        _mm_cmplt_epi8(here, signedBytes(-3))));
        const __m128i follows =
            _mm_andnot_si128(_mm_cmpeq_epi8(next, signedBytes(0x7F)),
                             _mm_or_si128(_mm_cmplt_epi8(next, _mm_setzero_si128()),
                                          _mm_cmpgt_epi8(next, signedBytes(0x3F))));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(lead, follows)));
        bits |= std::uint64_t{mask} << k;
    }
    return bits;
}

// findEntries for 64 bytes with the byte after them, eight at a time: each byte's entry worked out
// both as a lone byte and as the start of a pair (pairBase in sixteen-bit lanes), and the one its
// bit in pairs asks for kept.
void findEntries64(const unsigned char* bytes, Block& block)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i laneBits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    for (std::size_t k = 0; k < 64; k += 8) {
        const __m128i here =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + k)), zero);
        const __m128i next = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + k + 1)), zero);
        const __m128i place = _mm_sub_epi16(
            _mm_sub_epi16(here, _mm_set1_epi16(0x81)),
            _mm_and_si128(_mm_cmpgt_epi16(here, _mm_set1_epi16(0xDF)), _mm_set1_epi16(0x40)));
        const __m128i pairEntry =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(place, _mm_set1_epi16(192)),
                                        _mm_set1_epi16(0x100 - 0x40)),
                          next);
        const __m128i pairBits =
            _mm_and_si128(_mm_set1_epi16(static_cast<short>((block.pairs >> k) & 0xFF)), laneBits);
        const __m128i isPair = _mm_cmpeq_epi16(pairBits, laneBits);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(block.entries.data() + k),
            _mm_or_si128(_mm_and_si128(isPair, pairEntry), _mm_andnot_si128(isPair, here)));
    }
}
#else
std::uint64_t leadsWithFollower64(const unsigned char* block)
{
    return leadsWithFollower(block, 64, true);
}

void findEntries64(const unsigned char* bytes, Block& block)
{
    findEntries(bytes, block);
}
#endif

}  // namespace

// Bytes below 0x80 are ASCII and taken as they are (the converter would swap 0x1A and 0x7F, as
// IBM's tables do). Where each character starts is found for 64 bytes at a time with bit
// operations, not byte by byte: a byte's place depends on every lead byte before it, and titles
// mix single and double bytes too irregularly for a branch on each byte to be foreseen. Every
// character is one UTF-16 unit, so the text is never longer than its bytes.
QString decodeSjis(std::string_view bytes)
{
    static DecodedCharacters characters;
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    bool startsOnSecondByte = false;  // the block's first byte ends the last block's pair
    Block block;
    for (std::size_t from = 0; from < size; from += 64) {
        const unsigned char* const here = data + from;
        const std::size_t length = std::min<std::size_t>(64, size - from);
        const bool byteAfter = from + length < size;
        const bool whole = length == 64 && byteAfter;
        const std::uint64_t leads =
            whole ? leadsWithFollower64(here) : leadsWithFollower(here, length, byteAfter);
        block.pairs = evenInRuns(leads & ~std::uint64_t{startsOnSecondByte});
        block.starts = ~((block.pairs << 1) | std::uint64_t{startsOnSecondByte});
        if (length < 64) block.starts &= (std::uint64_t{1} << length) - 1;
        startsOnSecondByte = (block.pairs >> 63) != 0;
        if (whole)
            findEntries64(here, block);
        else
            findEntries(here, block);
        for (std::uint64_t starts = block.starts; starts != 0; starts &= starts - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(starts));
            *out++ = characters.decoded(block.entries[k], here + k, (block.pairs >> k) & 1);
        }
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

// The same conversions for UTF-8 text. This file needs nothing but Qt Core, so that the decoder can
// be built on its own for fuzzing.
std::string toSjis(std::string_view utf8)
{
    return encodeSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string fromSjis(std::string_view sjis)
{
    return decodeSjis(sjis).toStdString();
}

}  // namespace fr
