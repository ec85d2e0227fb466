#include "tabledecoder.h"

#include <QStringDecoder>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// No control, blank, digit, punctuation below 0x40 or DEL is ever a second byte.
constexpr bool canFollow(unsigned byte)
{
    return byte >= 0x40 && byte != 0x7F;
}

char16_t converted(QStringDecoder& decoder, const char* bytes, qsizetype size)
{
    decoder.resetState();
    const QString text = decoder.decode(QByteArrayView(bytes, size));
    const bool clean =
        text.size() == 1 && text[0] != QChar::ReplacementCharacter && text[0] != QChar(0x1A);
    return clean ? text[0].unicode() : char16_t{QChar::ReplacementCharacter};
}

// Bit k: byte k of the 64 is a lead byte, and byte k + 1 (of 65) can follow one.
std::uint64_t pairsMayStart(const unsigned char* bytes)
{
    std::uint64_t lead = 0;
    std::uint64_t follow = 0;
#ifdef __SSE2__
    // x lies in [low, low + span] when x - low, wrapped, is no more than span.
    const auto within = [](__m128i x, int low, int span) {
        const __m128i moved = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(low)));
        return _mm_cmpeq_epi8(_mm_min_epu8(moved, _mm_set1_epi8(static_cast<char>(span))), moved);
    };
    for (int k = 0; k < 64; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
        const __m128i leads =
            _mm_or_si128(within(x, 0x81, 0x9F - 0x81), within(x, 0xE0, 0xFC - 0xE0));
        const __m128i follows =
            _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F)), within(x, 0x40, 0xFF - 0x40));
        lead |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(leads))} << k;
        follow |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(follows))} << k;
    }
#else
    for (int k = 0; k < 64; ++k) {
        lead |= std::uint64_t{isLeadByte(bytes[k])} << k;
        follow |= std::uint64_t{canFollow(bytes[k])} << k;
    }
#endif
    return lead & (follow >> 1 | std::uint64_t{canFollow(bytes[64])} << 63);
}

// Of a run of candidates for a pair's start, every other one is one, counting from the run's
// first, which always starts a character: the byte before it ends one. Adding a run's first bit
// carries through the whole run; the bits that flip are the run.
std::uint64_t pairStarts(std::uint64_t candidates)
{
    constexpr std::uint64_t even = 0x5555555555555555u;
    const std::uint64_t firsts = candidates & ~(candidates << 1);
    const std::uint64_t fromEven = ((candidates + (firsts & even)) ^ candidates) & candidates;
    const std::uint64_t fromOdd = candidates & ~fromEven;
    return (fromEven & even) | (fromOdd & ~even);
}

}  // namespace

TableDecoder::TableDecoder() : units_(0x10000)
{
    QStringDecoder decoder("windows-31j");
    char16_t alone[0x100];
    for (unsigned b = 0; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        alone[b] = b < 0x80 ? static_cast<char16_t>(b) : converted(decoder, &byte, 1);
    }
    for (unsigned b = 0; b < 0x100; ++b) {
        for (unsigned n = 0; n < 0x100; ++n) {
            const char pair[2] = {static_cast<char>(b), static_cast<char>(n)};
            units_[b << 8 | n] = isLeadByte(static_cast<unsigned char>(b)) && canFollow(n)
                                     ? converted(decoder, pair, 2)
                                     : alone[b];
        }
    }
}

// 64 bytes at a time: where the characters start is worked out for all of them with bit
// operations, then each start is one look-up of its byte and the byte after it. The last bytes
// are copied into a block padded with zero bytes, which no lead byte takes.
QString TableDecoder::decode(QByteArrayView bytes) const
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<std::size_t>(bytes.size());
    QString text(bytes.size(), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    const char16_t* const units = units_.data();
    std::uint64_t carried = 0;  // the first byte of the block ends the last block's pair
    unsigned char last[65 + 16] = {};
    for (std::size_t from = 0; from < size; from += 64) {
        const unsigned char* block = data + from;
        std::uint64_t inBlock = ~std::uint64_t{0};
        if (size - from <= 64) {
            std::memcpy(last, block, size - from);
            block = last;
            if (size - from < 64) inBlock = (std::uint64_t{1} << (size - from)) - 1;
        }
        const std::uint64_t pairs = pairStarts(pairsMayStart(block) & ~carried);
        std::uint64_t starts = ~(pairs << 1 | carried) & inBlock;
        carried = pairs >> 63;
        for (; starts != 0; starts &= starts - 1) {
            const auto k = static_cast<unsigned>(std::countr_zero(starts));
            *out++ = units[static_cast<unsigned>(block[k]) << 8 | block[k + 1]];
        }
    }
    text.truncate(out - begin);
    return text;
}

const TableDecoder& tableDecoder()
{
    static const TableDecoder decoder;
    return decoder;
}
