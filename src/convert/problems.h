// The characters a conversion cannot carry over (in a time list those without a Shift-JIS form),
// each found with its place so that it is never dropped or changed unseen, and the warnings about
// what was carried over but may not be what was meant.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Problem {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
    std::string character;   // UTF-8
};

struct Warning {
    enum class Kind {
        OutOfRange,     // minutes or seconds above 59
        Frames,         // h:mm:ss:ff, the frames dropped
        Meridiem,       // AM or PM after an hour that is not 1 to 12
        SwallowedLine,  // a quoted field runs over a line that starts with a time
        EmptyTitle,     // a timed record whose title field is empty
    } kind = Kind::OutOfRange;
    std::size_t line = 0;  // 1-based
    std::size_t column = 0;
    std::string text;  // what is said, in Japanese
};

// The characters of the lines without a Shift-JIS form.
std::vector<Problem> withoutShiftJisForm(const std::vector<std::string>& lines);

// The character --replace writes for one without a Shift-JIS form: 〓 for a full-width one, ? for
// the others.
std::string standIn(const std::string& character);

// Every problem character of the lines replaced by its stand-in.
void replaceProblems(std::vector<std::string>& lines, const std::vector<Problem>& problems);

// The code point of one UTF-8 character.
char32_t codePoint(const std::string& character);
