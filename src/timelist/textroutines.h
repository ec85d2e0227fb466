// Text routines of the export: the row title of a list row and the half-width form of a text.
// They count Shift-JIS characters, not bytes (see sjistext.h).
#pragma once

#include <string>

// Removes the first run of two half-width blanks, then cuts the text at the next such run.
std::string SPCDEL(const std::string& s);

// s with the first occurrence of find (on character boundaries) replaced by replacement.
std::string MOJCNG(const std::string& s, const std::string& find, const std::string& replacement);

// Half-width form of a text: the half-width conversion, the first ｢ and ｣ to parentheses, ･ to
// ".", ｰ and ～ to "-", and the hiragana to half-width katakana (halfWidthKana).
std::string KASCNG(const std::string& s);

// What the export takes from a LIST2 row: an untimed row unchanged; a timed row without its
// clock time (the first eight bytes), its blanks trimmed at both ends, then through SPCDEL.
std::string rowTitle(std::string_view row);
void appendRowTitle(std::string& out, std::string_view row);  // the same, appended to out
