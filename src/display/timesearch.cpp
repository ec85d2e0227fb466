#include "timesearch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "globals.h"
#include "loadsave.h"
#include "sjis.h"
#include "sjistext.h"
#include "timedisplay.h"
#include "timevalue.h"

namespace {

// Seconds of a LIST1 row, or -1 for a row that shows no playing time under an hour. A placeholder
// reads as 0 and a row of ten hours or more as minutes and seconds, so both are told by their text.
std::int32_t playingTime(std::string_view row, std::string_view placeholder)
{
    // The short duration " mm:ss" as the display writes it, read on the spot: one per row.
    const auto isDigit = [row](std::size_t i) { return row[i] >= '0' && row[i] <= '9'; };
    const auto digit = [row](std::size_t i) { return static_cast<std::int32_t>(row[i] - '0'); };
    if (row.size() == 6 && row[0] == ' ' && row[3] == ':' && isDigit(1) && isDigit(2) &&
        isDigit(4) && isDigit(5))
        return (digit(1) * 10 + digit(2)) * 60 + digit(4) * 10 + digit(5);
    if (row == placeholder) return -1;
    const std::string_view shown = withoutLeadingBlanks(row);
    if (std::count(shown.begin(), shown.end(), ':') > 1) return -1;
    return TIMSED(shown);
}

}  // namespace

void BUTTON2_ON(fr::Form& form)
{
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    if (fr::rowCount(list2) == 0) {
        loadsave::tellNothingLoaded();
        return;
    }
    if (fr::rowCount(list1) == 0) {
        fr::messageBox(form, appTitle, fr::toSjis("時間が表示されていません。"), fr::Buttons::Ok,
                       fr::Icon::Information);
        return;
    }
    fr::deselectAll(list1);
    fr::deselectAll(list2);
    TIMSRCH();
}

void TIMSRCH()
{
    fr::Form& form = fr::form(formNames[MAINFORM]);
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    const int minutes = fr::currentRow(fr::control(form, controlNames[COMBO1]));
    const int seconds = fr::currentRow(fr::control(form, controlNames[COMBO2]));
    const std::int32_t target = TIMSED(twoDigitText(minutes) + ":" + twoDigitText(seconds));
    const std::int32_t lowest = target - searchToleranceBelow;
    const std::int32_t highest = target + searchToleranceAbove;

    const std::string placeholder = placeholderRow();
    const RowBlock& rows = fr::rowsView(list1);
    std::vector<int> found;
    for (int i = 0, n = static_cast<int>(rows.count()); i < n; ++i) {
        const std::int32_t d = playingTime(rows[i], placeholder);
        if (d == -1) continue;
        if (lowest <= d && d <= highest) found.push_back(i);
    }
    // Each found row is selected in LIST2, then in LIST1. Nothing looks at the lists in between,
    // so selecting all of them in LIST2 and then in LIST1 ends the same.
    fr::selectRows(list2, found);
    fr::selectRows(list1, found);

    if (const int i = fr::nextSelectedRow(list1, 0); i != -1) {
        fr::setTopRow(list2, i);
        fr::setTopRow(list1, i);
        // Near the end the list stops short of i; the scroll sync must compare with what it shows.
        syncedTopIndex = static_cast<std::int16_t>(fr::topRow(list1));
        return;
    }
    fr::messageBox(form, appTitle, fr::toSjis("指定時間の題名曲は見つかりませんでした。"),
                   fr::Buttons::Ok, fr::Icon::Information);
}
