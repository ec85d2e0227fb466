#include "encodings.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sjis.h"
#include "sjistext.h"

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// Whether the 8 bytes at p are all ASCII.
bool asciiWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// The length of the well-formed UTF-8 character at p (1 to 4, n bytes there); 0 when there is
// none, and then bad holds how many bytes belong to the broken one (at least 1).
inline std::size_t wellFormedLength(const unsigned char* p, std::size_t n, std::size_t& bad)
{
    const unsigned char lead = p[0];
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= n || !isContinuation(p[k], k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) {
            bad = k;
            return 0;
        }
    }
    return length;
}

std::size_t wellFormedLength(std::string_view s, std::size_t i, std::size_t& bad)
{
    return wellFormedLength(reinterpret_cast<const unsigned char*>(s.data()) + i, s.size() - i,
                            bad);
}

bool isReplacementCharacter(const unsigned char* p, std::size_t length)
{
    return length == 3 && p[0] == 0xEF && p[1] == 0xBF && p[2] == 0xBD;
}

// The length of the character that starts with lead, in text known to be well-formed UTF-8.
inline std::size_t lengthFromLead(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A lead byte takes the next byte into its character when that byte can follow one: the rule of
// the program's decoder, so that the bytes named are those it could not read.
std::size_t sjisCharacterLength(std::string_view s, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    if (!isLeadByte(lead) || i + 1 == s.size()) return 1;
    const auto next = static_cast<unsigned char>(s[i + 1]);
    return next >= 0x40 && next != 0x7F ? 2 : 1;
}

struct Utf8Count {
    std::size_t faults = 0;      // runs of bytes that do not decode
    std::size_t wellFormed = 0;  // characters of more than one byte
};

Utf8Count countUtf8(std::string_view s)
{
    Utf8Count count;
    for (std::size_t i = 0; i < s.size();) {
        if (i + 8 <= s.size() && asciiWord(s.data() + i)) {
            i += 8;
            continue;
        }
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t n = wellFormedLength(s, i, bad);
        if (n == 0) {
            ++count.faults;
            i += bad;
        } else {
            ++count.wellFormed;
            i += n;
        }
    }
    return count;
}

struct SjisCount {
    std::size_t faults = 0;
    std::size_t nonAscii = 0;
};

// Shift-JIS characters start anew after every CR and LF (neither follows a lead byte), so the text
// is decoded in pieces that end there, never all at once.
SjisCount countShiftJis(std::string_view s)
{
    SjisCount count;
    constexpr std::size_t piece = std::size_t{1} << 20;
    while (!s.empty()) {
        std::size_t end = std::min(s.size(), piece);
        while (end < s.size() && s[end - 1] != '\n' && s[end - 1] != '\r') ++end;
        const QString text = fr::decodeSjis(s.substr(0, end));
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) ++count.nonAscii;
            if (c == QChar::ReplacementCharacter) ++count.faults;
        }
        s.remove_prefix(end);
    }
    return count;
}

// Faults of the text read as UTF-16 in the byte order given: unpaired surrogates and an odd byte.
std::size_t countUtf16(std::string_view s, bool littleEndian)
{
    std::size_t faults = s.size() % 2;
    bool highBefore = false;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        const unsigned unit = littleEndian ? a | b << 8 : a << 8 | b;
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        const bool low = unit >= 0xDC00 && unit < 0xE000;
        if (highBefore && !low) ++faults;
        if (!highBefore && low) ++faults;
        highBefore = high;
    }
    return faults + (highBefore ? 1 : 0);
}

// The units of a UTF-16 line as UTF-8, each unpaired surrogate a U+FFFD.
void decodeUtf16(std::string_view s, bool littleEndian, std::size_t line, std::string& out,
                 Findings<BadBytes>& bad)
{
    out.clear();
    std::size_t column = 0;
    const auto unitAt = [&](std::size_t i) -> unsigned {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        return littleEndian ? a | b << 8 : a << 8 | b;
    };
    std::size_t i = 0;
    for (; i + 1 < s.size(); i += 2) {
        ++column;
        const unsigned unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < s.size()) {
            const unsigned next = unitAt(i + 2);
            if (next >= 0xDC00 && next < 0xE000) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        if ((unit >= 0xD800 && unit < 0xE000) || unit == 0xFFFD) {
            bad.add({line, column, std::string(s.substr(i, 2)), unit == 0xFFFD});
            out += replacementCharacter;
            continue;
        }
        appendUtf8(out, unit);
    }
    if (i < s.size()) {
        bad.add({line, column + 1, std::string(s.substr(i))});
        out += replacementCharacter;
    }
}

// The Shift-JIS form of each character of the Basic Multilingual Plane, asked of the program's
// converter as the character is first met and kept: the converter is slow for one character at a
// time, and a list repeats few. A form is one byte, or a lead and a trail byte; a character whose
// converted bytes do not read back as it has none.
class ShiftJisForms {
public:
    static constexpr std::uint16_t none = 0xFFFE;  // no trail byte is 0xFE
    ShiftJisForms() { forms_.fill(unasked); }

    std::uint16_t formOf(char32_t c)
    {
        if (c < 0x80) return static_cast<std::uint16_t>(c);  // the converter swaps 0x1A and 0x7F
        // Code page 932 has nothing beyond the plane, and no U+FFFD: the converter's bytes for it
        // only decode as U+FFFD again because they decode as nothing.
        if (c > 0xFFFF || c == 0xFFFD) return none;
        std::uint16_t& known = forms_[c];
        if (known == unasked) [[unlikely]]
            known = ask(c);
        return known;
    }

private:
    static constexpr std::uint16_t unasked = 0xFFFF;

    static std::uint16_t ask(char32_t c)
    {
        std::string utf8;
        appendUtf8(utf8, c);
        const std::string bytes = fr::toSjis(utf8);
        if (bytes.empty() || bytes.size() > 2 || fr::fromSjis(bytes) != utf8) return none;
        const auto first = static_cast<unsigned char>(bytes[0]);
        return bytes.size() == 1
                   ? first
                   : static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[1]));
    }

    std::array<std::uint16_t, 0x10000> forms_;
};

ShiftJisForms& shiftJisForms()
{
    static ShiftJisForms forms;  // the converter's one thread fills it
    return forms;
}

// The character written instead of c: a plain equivalent with a Shift-JIS form, or c.
char32_t equivalent(char32_t c)
{
    switch (c) {
        case 0x00A0:
            return U' ';  // NO-BREAK SPACE
        case 0x00A5:
            return U'\uFFE5';  // YEN SIGN
        case 0x00A6:
            return U'\uFFE4';  // BROKEN BAR
        case 0x203E:
            return U'\uFFE3';  // OVERLINE
        case 0x301C:
            return U'\uFF5E';  // WAVE DASH
        case 0x2016:
            return U'\u2225';  // DOUBLE VERTICAL LINE
        case 0x2212:
            return U'\uFF0D';  // MINUS SIGN
        case 0x00A2:
            return U'\uFFE0';  // CENT SIGN
        case 0x00A3:
            return U'\uFFE1';  // POUND SIGN
        case 0x00AC:
            return U'\uFFE2';  // NOT SIGN
        case 0x2014:
            return U'\u2015';  // EM DASH
        default:
            return c;
    }
}

// Combining marks that composition may fold into the character before them: the diacritics of
// Latin letters and the kana voicing marks.
bool composes(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A;
}

}  // namespace

std::string encodingName(Encoding encoding)
{
    switch (encoding) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::ShiftJis:
            return "Shift-JIS";
        case Encoding::Utf16Le:
            return "UTF-16LE";
        case Encoding::Utf16Be:
            return "UTF-16BE";
    }
    return {};
}

char32_t codePointAt(std::string_view s, std::size_t i, std::size_t length)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    switch (length) {
        case 1:
            return byte(0);
        case 2:
            return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        case 3:
            return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        default:
            return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
                   (byte(3) & 0x3Fu);
    }
}

// Whether the text's line ends are UTF-16 ones, where it has any: 8-bit lines with a stray NUL
// can have the NUL pattern of UTF-16, but not its line ends.
bool wideLineEnds(std::string_view bytes, Encoding encoding)
{
    const std::size_t low = encoding == Encoding::Utf16Be ? 1 : 0;  // the byte that holds ASCII
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i + low] == '\n' && bytes[i + 1 - low] == 0) return true;
    return bytes.find('\n') == std::string_view::npos;
}

EncodingChoice chooseEncoding(std::string_view bytes, std::optional<Encoding> from)
{
    EncodingChoice choice;
    const auto marked = [&](std::string_view mark) { return bytes.starts_with(mark); };
    std::optional<Encoding> markNames;
    if (marked(utf8Mark))
        markNames = Encoding::Utf8, choice.markBytes = 3;
    else if (marked("\xFF\xFE"))
        markNames = Encoding::Utf16Le, choice.markBytes = 2;
    else if (marked("\xFE\xFF"))
        markNames = Encoding::Utf16Be, choice.markBytes = 2;
    if (from) {
        choice.encoding = *from;
        if (markNames != from) choice.markBytes = 0;
        return choice;
    }
    if (markNames) {
        choice.encoding = *markNames;
        return choice;
    }

    std::size_t nulsEven = 0, nulsOdd = 0;
    for (const char* p = bytes.data();
         (p = static_cast<const char*>(std::memchr(p, 0, bytes.size() - (p - bytes.data())))) !=
         nullptr;
         ++p)
        ++((p - bytes.data()) % 2 == 0 ? nulsEven : nulsOdd);
    if (nulsEven + nulsOdd > 0) {
        // ASCII in UTF-16 has its NUL in the high byte; a few characters have one in the low.
        if (nulsOdd > 4 * nulsEven)
            choice.encoding = Encoding::Utf16Le;
        else if (nulsEven > 4 * nulsOdd)
            choice.encoding = Encoding::Utf16Be;
        else {
            choice.verdict = EncodingChoice::Verdict::NulBytes;
            return choice;
        }
        if (!wideLineEnds(bytes, choice.encoding)) {
            choice.encoding = Encoding::Utf8;
            choice.verdict = EncodingChoice::Verdict::NulBytes;
            return choice;
        }
        if (countUtf16(bytes, choice.encoding == Encoding::Utf16Le) > fewFaults)
            choice.verdict = EncodingChoice::Verdict::BrokenUtf16;
        return choice;
    }

    const Utf8Count utf8 = countUtf8(bytes);
    if (utf8.faults == 0) return choice;
    const SjisCount sjis = countShiftJis(bytes);
    // Shift-JIS text seldom holds a well-formed UTF-8 character, so a list of them with only a few
    // broken is UTF-8 whatever Shift-JIS makes of it (it makes something of most bytes).
    const bool utf8Wins = utf8.faults <= sjis.faults ||
                          (utf8.faults <= fewFaults && utf8.faults * 4 <= utf8.wellFormed);
    choice.encoding = utf8Wins ? Encoding::Utf8 : Encoding::ShiftJis;
    const std::size_t faults = utf8Wins ? utf8.faults : sjis.faults;
    const std::size_t characters = utf8Wins ? utf8.wellFormed + utf8.faults : sjis.nonAscii;
    if (faults > fewFaults && faults * 4 > characters)
        choice.verdict = EncodingChoice::Verdict::Undecodable;
    return choice;
}

bool LineDecoder::next(std::string_view& line, Findings<BadBytes>& bad)
{
    const bool wide = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be;
    const std::size_t unit = wide ? 2 : 1;
    const std::size_t low = encoding_ == Encoding::Utf16Be ? 1 : 0;  // the byte that holds ASCII
    const auto isUnit = [&](std::size_t i, char c) {
        return rest_[i + low] == c && (!wide || rest_[i + 1 - low] == 0);
    };
    if (line_ == 0 && rest_.size() >= unit && isUnit(rest_.size() - unit, '\x1A'))
        rest_.remove_suffix(unit);
    if (rest_.empty()) return false;
    ++line_;

    // The end of the line: its first CR or LF unit.
    std::size_t end = 0;
    if (!wide) {
        // Most lists have LF alone or CR LF: the next CR is looked for only once the last is
        // passed, and the next LF with memchr.
        if (nextCr_ == 0) {
            const void* cr = std::memchr(rest_.data(), '\r', rest_.size());
            nextCr_ = cr == nullptr
                          ? rest_.size()
                          : static_cast<std::size_t>(static_cast<const char*>(cr) - rest_.data());
        }
        const void* lf = std::memchr(rest_.data(), '\n', std::min(nextCr_, rest_.size()));
        end = lf == nullptr ? std::min(nextCr_, rest_.size())
                            : static_cast<std::size_t>(static_cast<const char*>(lf) - rest_.data());
    } else {
        while (end + 1 < rest_.size() && !isUnit(end, '\n') && !isUnit(end, '\r')) end += 2;
        if (end + 1 >= rest_.size()) end = rest_.size();
    }
    const std::string_view raw = rest_.substr(0, end);
    std::size_t after = end;
    if (end < rest_.size()) {
        after += unit;
        if (isUnit(end, '\r') && after + unit <= rest_.size() && isUnit(after, '\n')) after += unit;
    }
    rest_.remove_prefix(after);
    // nextCr_ counts from the start of rest_; 0 once the CR is behind (then looked for again).
    nextCr_ = nextCr_ > after ? nextCr_ - after : 0;

    switch (encoding_) {
        case Encoding::Utf8: {
            // Most lines are well-formed and given as they stand; a broken one is copied with a
            // U+FFFD for each run of bytes that do not decode.
            const auto* const bytes = reinterpret_cast<const unsigned char*>(raw.data());
            std::size_t i = 0;
            for (;;) {
                while (i + 8 <= raw.size() && asciiWord(raw.data() + i)) i += 8;
                while (i < raw.size() && bytes[i] < 0x80) ++i;
                if (i == raw.size()) {
                    line = raw;
                    return true;
                }
                std::size_t badLength = 0;
                const std::size_t n = wellFormedLength(bytes + i, raw.size() - i, badLength);
                if (n == 0 || isReplacementCharacter(bytes + i, n)) break;
                i += n;
            }
            buffer_.clear();
            std::size_t column = 0;
            for (std::size_t k = 0; k < raw.size();) {
                ++column;
                std::size_t badLength = 0;
                const std::size_t n = wellFormedLength(raw, k, badLength);
                if (n == 0 || isReplacementCharacter(bytes + k, n)) {
                    const std::size_t length = n == 0 ? badLength : n;
                    bad.add({line_, column, std::string(raw.substr(k, length)), n != 0});
                    buffer_ += replacementCharacter;
                    k += length;
                } else {
                    buffer_.append(raw, k, n);
                    k += n;
                }
            }
            line = buffer_;
            return true;
        }
        case Encoding::ShiftJis: {
            buffer_ = fr::fromSjis(raw);
            if (buffer_.find(replacementCharacter) != std::string::npos) {
                std::size_t column = 0;
                for (std::size_t k = 0; k < raw.size();) {
                    ++column;
                    const std::size_t n = sjisCharacterLength(raw, k);
                    const std::string_view character = raw.substr(k, n);
                    if (fr::fromSjis(character) == replacementCharacter)
                        bad.add({line_, column, std::string(character)});
                    k += n;
                }
            }
            line = buffer_;
            return true;
        }
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            decodeUtf16(raw, encoding_ == Encoding::Utf16Le, line_, buffer_, bad);
            line = buffer_;
            return true;
    }
    return false;
}

std::string_view carriedOver(std::string_view line, std::string& buffer)
{
    // Only a few lead bytes can start a character that changes; most Japanese text has none.
    const auto* const bytes = reinterpret_cast<const unsigned char*>(line.data());
    bool changes = false, composing = false;
    for (std::size_t i = 0; i < line.size();) {
        if (i + 8 <= line.size() && asciiWord(line.data() + i)) {
            i += 8;
            continue;
        }
        const unsigned char lead = bytes[i];
        const std::size_t n = lengthFromLead(lead);
        const unsigned char second = n > 1 ? bytes[i + 1] : 0;
        if (lead == 0xC2 || lead == 0xCC || lead == 0xCD ||
            (lead == 0xE2 && (second == 0x80 || second == 0x88)) ||  // U+20xx, U+2212
            (lead == 0xE3 && (second == 0x80 || second == 0x82)) ||  // U+301C, U+3099, U+309A
            (lead == 0xEF && second == 0xBB)) {                      // U+FEFF
            const char32_t c = codePointAt(line, i, n);
            changes = changes || c == 0xFEFF || equivalent(c) != c;
            composing = composing || composes(c);
        }
        i += n;
    }
    if (!changes && !composing) return line;

    std::string_view text = line;
    std::string composed;
    if (composing) {
        composed = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                       .normalized(QString::NormalizationForm_C)
                       .toStdString();
        text = composed;
    }
    buffer.clear();
    buffer.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t n = lengthFromLead(static_cast<unsigned char>(text[k]));
        const char32_t c = codePointAt(text, k, n);
        if (c != 0xFEFF) appendUtf8(buffer, equivalent(c));
        k += n;
    }
    return buffer;
}

void appendShiftJis(std::string& out, std::string_view utf8, std::size_t line,
                    std::size_t firstColumn, Problems& problems)
{
    // No character's Shift-JIS form or stand-in is longer than its UTF-8, so the bytes are
    // written into room made at once.
    ShiftJisForms& forms = shiftJisForms();
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char* to = out.data() + start;
    const auto* const from = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t column = firstColumn;
    for (std::size_t i = 0; i < utf8.size(); ++column) {
        const unsigned char lead = from[i];
        if (lead < 0x80) {
            *to++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t n = lengthFromLead(lead);
        const char32_t c = codePointAt(utf8, i, n);
        std::uint16_t form = forms.formOf(c);
        if (form == ShiftJisForms::none) {
            if (c != 0xFFFD) problems.add({line, column, std::string(utf8.substr(i, n))});
            // 〓, U+FFFD's too, since it stands for bytes already reported; ? for a half-width one
            form = c == 0xFFFD || standIn(std::string(utf8.substr(i, n))) != "?" ? 0x81AC : '?';
        }
        if (form >= 0x100) *to++ = static_cast<char>(form >> 8);
        *to++ = static_cast<char>(form & 0xFF);
        i += n;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string withStandIns(std::string_view utf8)
{
    ShiftJisForms& forms = shiftJisForms();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = lengthFromLead(static_cast<unsigned char>(utf8[i]));
        const std::string character(utf8.substr(i, n));
        const char32_t c = codePointAt(utf8, i, n);
        if (c == 0xFFFD)
            out += "\u3013";
        else if (forms.formOf(c) == ShiftJisForms::none)
            out += standIn(character);
        else
            out += character;
        i += n;
    }
    return out;
}
