#include "sjistext.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Shift-JIS codes of the full-width forms of ASCII 32..126, in ASCII order.
constexpr std::uint16_t fullWidthAscii[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  //  !"#$%&'  　！”＃＄％＆’
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ()*+,-./  （）＊＋，－．／
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 01234567  ０１２３４５６７
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 89:;<=>?  ８９：；＜＝＞？
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // @ABCDEFG  ＠ＡＢＣＤＥＦＧ
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // HIJKLMNO  ＨＩＪＫＬＭＮＯ
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // PQRSTUVW  ＰＱＲＳＴＵＶＷ
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // XYZ[\]^_  ＸＹＺ［￥］＾＿
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // `abcdefg  ｀ａｂｃｄｅｆｇ
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // hijklmno  ｈｉｊｋｌｍｎｏ
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // pqrstuvw  ｐｑｒｓｔｕｖｗ
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,  // xyz{|}~   ｘｙｚ｛｜｝￣
};

// Shift-JIS codes of the full-width forms of the half-width kana bytes 0xA1..0xDF, in byte order.
constexpr std::uint16_t fullWidthKana[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342,  // 。「」、・ヲァィ
    0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B,  // ゥェォャュョッー
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,  // アイウエオカキク
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E,  // ケコサシスセソタ
    0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C,  // チツテトナニヌネ
    0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,  // ノハヒフヘホマミ
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A,  // ムメモヤユヨラリ
    0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,          // ルレロワン゛゜
};

constexpr unsigned char voicedMark = 0xDE;      // ﾞ
constexpr unsigned char semiVoicedMark = 0xDF;  // ﾟ

struct VoicedKana {
    std::uint16_t code;
    unsigned char base;  // half-width kana byte
    unsigned char mark;
};

// Voiced and semi-voiced katakana that JIS X 0201 writes as a base kana and a mark.
constexpr VoicedKana voicedKana[25] = {
    {0x834B, 0xB6, voicedMark},     {0x834D, 0xB7, voicedMark},      // ガｶﾞ ギｷﾞ
    {0x834F, 0xB8, voicedMark},     {0x8351, 0xB9, voicedMark},      // グｸﾞ ゲｹﾞ
    {0x8353, 0xBA, voicedMark},     {0x8355, 0xBB, voicedMark},      // ゴｺﾞ ザｻﾞ
    {0x8357, 0xBC, voicedMark},     {0x8359, 0xBD, voicedMark},      // ジｼﾞ ズｽﾞ
    {0x835B, 0xBE, voicedMark},     {0x835D, 0xBF, voicedMark},      // ゼｾﾞ ゾｿﾞ
    {0x835F, 0xC0, voicedMark},     {0x8361, 0xC1, voicedMark},      // ダﾀﾞ ヂﾁﾞ
    {0x8364, 0xC2, voicedMark},     {0x8366, 0xC3, voicedMark},      // ヅﾂﾞ デﾃﾞ
    {0x8368, 0xC4, voicedMark},     {0x836F, 0xCA, voicedMark},      // ドﾄﾞ バﾊﾞ
    {0x8372, 0xCB, voicedMark},     {0x8375, 0xCC, voicedMark},      // ビﾋﾞ ブﾌﾞ
    {0x8378, 0xCD, voicedMark},     {0x837B, 0xCE, voicedMark},      // ベﾍﾞ ボﾎﾞ
    {0x8370, 0xCA, semiVoicedMark}, {0x8373, 0xCB, semiVoicedMark},  // パﾊﾟ ピﾋﾟ
    {0x8376, 0xCC, semiVoicedMark}, {0x8379, 0xCD, semiVoicedMark},  // プﾌﾟ ペﾍﾟ
    {0x837C, 0xCE, semiVoicedMark},                                  // ポﾎﾟ
};

}  // namespace

constexpr std::array<HalfWidth, halfWidthLastCode - halfWidthFirstCode + 1> halfWidthTable = [] {
    constexpr auto singleByte = [](unsigned char first) {
        return HalfWidth{{static_cast<char>(first), 0}, 1};
    };
    std::array<HalfWidth, halfWidthLastCode - halfWidthFirstCode + 1> table{};
    for (int i = 0; i < 95; ++i)
        table[fullWidthAscii[i] - halfWidthFirstCode] =
            singleByte(static_cast<unsigned char>(32 + i));
    for (int i = 0; i < 63; ++i)
        table[fullWidthKana[i] - halfWidthFirstCode] =
            singleByte(static_cast<unsigned char>(0xA1 + i));
    for (const VoicedKana& v : voicedKana)
        table[v.code - halfWidthFirstCode] = {
            {static_cast<char>(v.base), static_cast<char>(v.mark)}, 2};
    return table;
}();

std::size_t findBlankPair(std::string_view s)
{
    // A blank is no lead byte: two blanks that start on a character boundary end on one.
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    for (const char* p = begin; end - p >= 2; ++p) {
        p = static_cast<const char*>(std::memchr(p, ' ', static_cast<std::size_t>(end - p - 1)));
        if (p == nullptr) break;
        if (p[1] == ' ' && startsCharacter(s, 0, static_cast<std::size_t>(p - begin)))
            return static_cast<std::size_t>(p - begin);
    }
    return std::string_view::npos;
}

std::string_view withoutTrailingBlanks(std::string_view s)
{
    std::size_t end = 0;  // end of the last character that is not a blank
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = charLength(s, i);
        const bool blank =
            (length == 1 && s[i] == ' ') || (length == 2 && s[i] == '\x81' && s[i + 1] == '\x40');
        if (!blank) end = i + length;
        i += length;
    }
    return s.substr(0, end);
}
