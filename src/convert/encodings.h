// The encodings korvane-convert reads (UTF-8, Shift-JIS, UTF-16) and the Shift-JIS it writes,
// through the program's own Shift-JIS converter (code page 932).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems.h"

enum class Encoding { Utf8, ShiftJis, Utf16Le, Utf16Be };

std::string encodingName(Encoding encoding);

// So many undecodable bytes a reading may have and still be the file's encoding when nobody named
// it; more are not a cut or a stray character but a wrong guess.
constexpr std::size_t fewFaults = 3;

// Bytes of the input that do not decode, with where they stand; or a U+FFFD the input holds, the
// mark some earlier program left for bytes it could not read.
struct BadBytes {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters of the line read
    std::string bytes;
    bool mark = false;  // a U+FFFD of the input
};

struct EncodingChoice {
    enum class Verdict {
        Text,
        NulBytes,     // NUL bytes, and not in the pattern of UTF-16
        Undecodable,  // mostly bytes that decode in no encoding
        BrokenUtf16,  // the NUL pattern of UTF-16, but not UTF-16 throughout
    } verdict = Verdict::Text;
    Encoding encoding = Encoding::Utf8;
    std::size_t markBytes = 0;  // of a byte-order mark at the start
};

// The encoding of the whole text: the one named, else the one its byte-order mark names, else
// UTF-16 when its NUL bytes stand at every other place and its line ends are UTF-16 ones, else the
// reading with fewer undecodable bytes, UTF-8 when it has only a few beside its well-formed
// characters.
EncodingChoice chooseEncoding(std::string_view bytes, std::optional<Encoding> from);

// The lines of a text in one encoding, as UTF-8: CR LF, CR and LF each end a line, a final line
// end adds no empty line, and a Ctrl-Z as the very last character is dropped. A well-formed UTF-8
// line is given as it stands in the text, without a copy.
class LineDecoder {
public:
    LineDecoder(std::string_view bytes, Encoding encoding)
        : rest_(bytes), size_(bytes.size()), encoding_(encoding)
    {
    }

    // The next line, valid until the next call; false after the last. Bytes that do not decode
    // become U+FFFD, each run of them added to bad.
    bool next(std::string_view& line, Findings<BadBytes>& bad);
    // Bytes of the text the lines given so far took.
    std::size_t consumed() const { return size_ - rest_.size(); }

private:
    std::string_view rest_;
    std::size_t size_;
    std::size_t nextCr_ = 0;  // offset in rest_ of its first CR (its size: none); 0: to look for
    Encoding encoding_;
    std::size_t line_ = 0;
    std::string buffer_;
};

// The line with every U+FEFF dropped, decomposed characters composed (NFC: か and U+3099 become
// が) and the characters with a plain Shift-JIS equivalent made it: ¥ ￥, ‾ ￣, ¦ ￤, a no-break
// space a blank, and seven characters of JIS X 0208 that code page 932 knows under other names
// (〜 U+301C is its ～ U+FF5E, − U+2212 its － U+FF0D, and so on). line itself when nothing
// changes, buffer otherwise.
std::string_view carriedOver(std::string_view line, std::string& buffer);

// Appends the Shift-JIS form of utf8 to out. A character without one is added to problems at line
// and its column, counted from firstColumn, and written as its stand-in; U+FFFD, which stands for
// bytes already reported, is written as its stand-in alone.
void appendShiftJis(std::string& out, std::string_view utf8, std::size_t line,
                    std::size_t firstColumn, Problems& problems);

// utf8 with each character without a Shift-JIS form, and U+FFFD, replaced by its stand-in.
std::string withStandIns(std::string_view utf8);

// The code point of the well-formed UTF-8 character of length bytes at s[i].
char32_t codePointAt(std::string_view s, std::size_t i, std::size_t length);
