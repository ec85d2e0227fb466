// The characters a conversion cannot carry over (in a time list those without a Shift-JIS form),
// each found with its place so that it is never dropped or changed unseen, and the warnings about
// what was carried over but may not be what was meant.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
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
        Kinds
    } kind = Kind::OutOfRange;
    std::size_t line = 0;  // 1-based
    std::size_t column = 0;
    std::string text;  // what is said, in Japanese
};

// What a conversion found of one sort, in the order of the text: the first keptPerKind of each
// kind, which are all that is told, and how many there were. A list of millions of emoji must
// not keep millions of records.
template <typename T, std::size_t kinds = 1>
class Findings {
public:
    static constexpr std::size_t keptPerKind = 20;

    void add(T item, std::size_t kind = 0)
    {
        if (counts_[kind]++ < keptPerKind) kept_.push_back(std::move(item));
    }
    const std::vector<T>& kept() const { return kept_; }
    std::size_t count(std::size_t kind) const { return counts_[kind]; }
    std::size_t count() const
    {
        std::size_t all = 0;
        for (const std::size_t n : counts_) all += n;
        return all;
    }
    bool empty() const { return count() == 0; }

private:
    std::vector<T> kept_;
    std::array<std::size_t, kinds> counts_{};
};

using Problems = Findings<Problem>;

class Warnings : public Findings<Warning, static_cast<std::size_t>(Warning::Kind::Kinds)> {
public:
    void add(Warning w)
    {
        const auto kind = static_cast<std::size_t>(w.kind);
        Findings::add(std::move(w), kind);
    }
};

// The characters of the lines without a Shift-JIS form.
Problems withoutShiftJisForm(const std::vector<std::string>& lines);

// The character --replace writes for one without a Shift-JIS form: 〓 for a full-width one, ? for
// the others.
std::string standIn(const std::string& character);

// The code point of one UTF-8 character.
char32_t codePoint(const std::string& character);
