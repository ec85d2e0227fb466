// The text a save or a copy makes of the rows, in plain code for the reference lines beside the
// floors of 書き込み and コピー: nothing of the program's. Both write at out, which has room for
// at least as many bytes as they read, and return the end of what they wrote.
#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>

// The title of a row: an untimed row as it is; of a timed one (colons at positions 3 and 6) what
// follows the clock time, without the half-width and full-width blanks at both ends, and then
// without its first two neighbouring blanks, cut at the next two.
char* writeTitle(char* out, QByteArrayView row);

// Half-width forms of Shift-JIS text: full-width ASCII forms to ASCII, katakana and Japanese
// punctuation to their half-width forms (a voiced kana to its base and ﾞ or ﾟ), hiragana to
// half-width katakana, ･ to ".", ｰ and ～ to "-", and the first ｢ and the first ｣ to parentheses.
// The table is worked out once from the toolkit's converter and its Unicode normalisation.
class HalfWidthForms {
public:
    HalfWidthForms();
    char* write(char* out, QByteArrayView text) const;

private:
    enum Kind : std::uint8_t { plain, opening, closing };
    struct Form {
        char bytes[2];
        std::uint8_t length;
        Kind kind;  // a bracket becomes a parenthesis the first time only
    };
    std::array<Form, 0x100> single_;      // a byte that stands alone
    std::array<Form, 3 * 0x100> double_;  // lead bytes 0x81 to 0x83, where every change lies
};
