#include "timedisplay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "globals.h"
#include "loadsave.h"
#include "timevalue.h"

namespace {

constexpr std::int32_t secondsPerDay = 86400;

// The longest row: the hours of a gap between two start times of fields up to 99 (TIMSEC checks
// no ranges), past midnight, have three digits. A usual row has six bytes, one of an hour or more
// seven.
constexpr std::size_t longestRow = 9;
constexpr std::size_t usualRow = 6;

// "00" to "59", for forming minutes and seconds without a division by ten.
constexpr auto twoDigits = [] {
    std::array<std::array<char, 2>, 60> table{};
    for (int n = 0; n < 60; ++n)
        table[static_cast<std::size_t>(n)] = {static_cast<char>('0' + n / 10),
                                              static_cast<char>('0' + n % 10)};
    return table;
}();

// Under an hour " mm:ss"; from an hour on "h:mm:ss" with every digit of the hours, so that a gap
// of ten hours or more is not shown as a shorter one. The gap is never negative here, so minutes
// and seconds are 0 to 59. Returns the end of the text.
char* writeDuration(char* out, std::int32_t d, char blank)
{
    const auto hours = static_cast<std::int16_t>(d / 3600);
    const auto minutes = static_cast<std::int16_t>((d - hours * 3600) / 60);
    const auto seconds = static_cast<std::int16_t>(d - hours * 3600 - minutes * 60);
    if (hours == 0) {
        *out++ = blank;
    } else {
        const std::string digits = std::to_string(hours);
        out = std::copy(digits.begin(), digits.end(), out);
        *out++ = ':';
    }
    out = std::copy_n(twoDigits[static_cast<std::size_t>(minutes)].data(), 2, out);
    *out++ = ':';
    return std::copy_n(twoDigits[static_cast<std::size_t>(seconds)].data(), 2, out);
}

std::int32_t startTime(std::string_view row)
{
    return TIMSEC(row.substr(0, 8));
}

}  // namespace

std::string placeholderRow()
{
    return chrSpace + "--:--";
}

std::string twoDigitText(int value)
{
    const std::string padded = "00" + std::to_string(value);
    return padded.substr(padded.size() - 2);
}

void BUTTON1_ON(fr::Form& form)
{
    if (listFilePath.empty()) {
        loadsave::tellNothingLoaded();
        return;
    }
    TIMPRNT();
    fr::deselectAll(fr::control(form, controlNames[LIST2]));
}

void TIMPRNT()
{
    fr::Form& form = fr::form(formNames[MAINFORM]);
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    fr::clearRows(list1);
    const RowBlock& rows = fr::rowsView(list2);
    const int n = static_cast<int>(rows.count());
    // The rows go to the list in one buffer, each from its start offset: no string per row. The
    // list keeps the buffer as it is, so it is sized for usual rows and grows only for long ones.
    RowBlock times{std::string(static_cast<std::size_t>(n) * usualRow + longestRow, '\0'),
                   std::vector<std::uint32_t>(static_cast<std::size_t>(n))};
    std::string& texts = times.bytes;
    const std::string placeholder = placeholderRow();
    const char blank = chrSpace[0];
    char* begin = texts.data();
    char* out = begin;
    // Each row's start time is read once: as the successor of the row before, then as its own.
    std::int32_t t1 = n > 0 ? startTime(rows[0]) : -1;
    for (int i = 0; i < n; ++i) {
        const auto used = static_cast<std::size_t>(out - begin);
        if (texts.size() - used < longestRow) {
            texts.resize(texts.size() + texts.size() / 4 + longestRow);
            begin = texts.data();
            out = begin + used;
        }
        times.starts[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(used);
        const bool last = i == n - 1;
        const std::int32_t next = last ? -1 : startTime(rows[i + 1]);
        if (t1 == -1) {
            *out++ = blank;
        } else if (last || next == -1) {
            out = std::copy(placeholder.begin(), placeholder.end(), out);
        } else {
            std::int32_t t2 = next;
            if (t2 - t1 < 0) t2 += secondsPerDay;
            const std::int32_t d = t2 - t1;
            // Start times outside a day's clock can leave a gap that is negative even after the
            // wrap; it is no playing time.
            out = d < 0 ? std::copy(placeholder.begin(), placeholder.end(), out)
                        : writeDuration(out, d, blank);
        }
        t1 = next;
    }
    texts.resize(static_cast<std::size_t>(out - begin));
    fr::appendRows(list1, std::move(times));
}
