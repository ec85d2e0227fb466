// The characters a conversion cannot carry over: in a time list those without a Shift-JIS form,
// in UTF-8 the bytes that did not decode. Each is found with its place, so that it is never
// dropped or changed unseen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Problem {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
    std::string character;   // UTF-8
};

// The characters of the lines without a Shift-JIS form.
std::vector<Problem> withoutShiftJisForm(const std::vector<std::string>& lines);
// The U+FFFD of the lines.
std::vector<Problem> replacementCharacters(const std::vector<std::string>& lines);

// The character --replace writes for one without a Shift-JIS form: 〓 for a full-width one, ? for
// the others.
std::string standIn(const std::string& character);

// Every problem character of the lines replaced by its stand-in.
void replaceProblems(std::vector<std::string>& lines, const std::vector<Problem>& problems);

// The code point of one UTF-8 character.
char32_t codePoint(const std::string& character);
