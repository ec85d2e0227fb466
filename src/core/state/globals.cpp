/*
 * Holds the state the form procedures share and turns the fixed kana, form and control tables into
 * the strings they look up. The string tables start empty, so fillTables must run before a form or
 * control is looked up through them.
 */
#include "globals.h"

#include <cstddef>

std::string appTitle;
std::string aboutTitleText;
std::string aboutNameText;
std::string aboutVersionText;
std::string aboutAuthorText;
std::string aboutVersionDateText;
std::string chrSpace;
std::string chrEsc;
std::string crLf;

// Empty means no list yet: BUTTON1_ON then refuses to show times.
std::string listFilePath;
std::int16_t endRequest = 0;
std::int16_t alwaysOnTop = 0;
std::int16_t focusReturnCountdown = 0;
std::int16_t syncedTopIndex = 0;
// Both zero accepts exact matches only. With 5 below and 3 above, a target of 200 seconds accepts
// 195 to 203.
std::int16_t searchToleranceBelow = 0;
std::int16_t searchToleranceAbove = 0;

std::array<std::string, controlCount> controlNames;
std::array<std::string, formCount> formNames;
std::array<std::string, 86> halfWidthKana;

namespace {

// Half-width katakana U+FF61..U+FF9F are the single Shift-JIS bytes 0xA1..0xDF, in the same order,
// so the table can be written readably and turned into bytes without a converter.
std::string halfWidthBytes(const char* utf8)
{
    std::string bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        // Joins a three-byte UTF-8 sequence: EF BD B1 gives 0xFF71, stored as byte 0xB1. Text of
        // any other sequence length would be misread and could step past the terminating zero.
        const unsigned codePoint = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        bytes += static_cast<char>(codePoint - 0xFF61u + 0xA1u);
        p += 3;
    }
    return bytes;
}

// Position is meaning here, so the repeated entries near the end must stay. A missing entry would
// leave a null pointer for halfWidthBytes to read.
constexpr const char* kanaTable[86] = {
    "ｧ",  "ｱ",  "ｨ",  "ｲ",  "ｩ",  "ｳ",  "ｪ",  "ｴ", "ｫ",  "ｵ",  "ｶ",  "ｶﾞ", "ｷ",  "ｷﾞ", "ｸ",
    "ｸﾞ", "ｹ",  "ｹﾞ", "ｺ",  "ｺﾞ", "ｻ",  "ｻﾞ", "ｼ", "ｼﾞ", "ｽ",  "ｽﾞ", "ｾ",  "ｾﾞ", "ｿ",  "ｿﾞ",
    "ﾀ",  "ﾀﾞ", "ﾁ",  "ﾁﾞ", "ｯ",  "ﾂ",  "ﾂﾞ", "ﾃ", "ﾃﾞ", "ﾄ",  "ﾄﾞ", "ﾅ",  "ﾆ",  "ﾇ",  "ﾈ",
    "ﾉ",  "ﾊ",  "ﾊﾞ", "ﾊﾟ", "ﾋ",  "ﾋﾞ", "ﾋﾟ", "ﾌ", "ﾌﾞ", "ﾌﾟ", "ﾍ",  "ﾍﾞ", "ﾍﾟ", "ﾎ",  "ﾎﾞ",
    "ﾎﾟ", "ﾏ",  "ﾐ",  "ﾑ",  "ﾒ",  "ﾓ",  "ｬ",  "ﾔ", "ｭ",  "ﾕ",  "ｮ",  "ﾖ",  "ﾗ",  "ﾘ",  "ﾙ",
    "ﾚ",  "ﾛ",  "ﾜ",  "ﾜ",  "ｲ",  "ｴ",  "ｦ",  "ﾝ", "ｳﾞ", "ｶ",  "ｹ",
};

#define KORVANE_CONTROL_NAME(name) #name,
constexpr const char* formTable[formCount] = {KORVANE_FORMS(KORVANE_CONTROL_NAME)};
constexpr const char* controlTable[controlCount] = {KORVANE_CONTROLS(KORVANE_CONTROL_NAME)};
#undef KORVANE_CONTROL_NAME

}  // namespace

void fillTables()
{
    for (std::size_t i = 0; i < halfWidthKana.size(); ++i)
        halfWidthKana[i] = halfWidthBytes(kanaTable[i]);
    for (std::size_t i = 0; i < formNames.size(); ++i) formNames[i] = formTable[i];
    for (std::size_t i = 0; i < controlNames.size(); ++i) controlNames[i] = controlTable[i];
}

// Empties the tables too, so fillTables has to run again before the next lookup by name.
void resetGlobals()
{
    appTitle.clear();
    aboutTitleText.clear();
    aboutNameText.clear();
    aboutVersionText.clear();
    aboutAuthorText.clear();
    aboutVersionDateText.clear();
    chrSpace.clear();
    chrEsc.clear();
    crLf.clear();
    listFilePath.clear();
    endRequest = 0;
    alwaysOnTop = 0;
    focusReturnCountdown = 0;
    syncedTopIndex = 0;
    searchToleranceBelow = 0;
    searchToleranceAbove = 0;
    for (auto& t : halfWidthKana) t.clear();
    for (auto& t : formNames) t.clear();
    for (auto& t : controlNames) t.clear();
}
