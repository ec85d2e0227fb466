#include "timedisplay.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "globals.h"
#include "timevalue.h"

namespace {

constexpr std::int32_t secondsPerDay = 86400;

// Under an hour " mm:ss"; from an hour on "h:mm:ss" with every digit of the hours, so that a gap
// of ten hours or more is not shown as a shorter one. The gap is never negative here, so minutes
// and seconds are 0 to 59 and their two digits are formed directly.
std::string durationText(std::int32_t d)
{
    const auto hours = static_cast<std::int16_t>(d / 3600);
    const auto minutes = static_cast<std::int16_t>((d - hours * 3600) / 60);
    const auto seconds = static_cast<std::int16_t>(d - hours * 3600 - minutes * 60);
    const char minutesAndSeconds[] = {
        static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
        static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
    std::string text = hours == 0 ? chrSpace : std::to_string(hours) + ":";
    text.append(minutesAndSeconds, sizeof minutesAndSeconds);
    return text;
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
        fr::messageBox(form, appTitle, fr::toSjis("ファイルが読み込まれていません。"),
                       fr::Buttons::Ok, fr::Icon::Information);
        return;
    }
    TIMPRNT();
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    const int n = fr::rowCount(list2);
    for (int i = 0; i < n; ++i)
        if (fr::rowSelected(list2, i)) fr::setRowSelected(list2, i, false);
}

void TIMPRNT()
{
    fr::Form& form = fr::form(formNames[MAINFORM]);
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    fr::clearRows(list1);
    const int n = fr::rowCount(list2);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(n));
    // Each row's start time is read once: as the successor of the row before, then as its own.
    std::int32_t t1 = n > 0 ? startTime(fr::rowView(list2, 0)) : -1;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        const std::int32_t next = last ? -1 : startTime(fr::rowView(list2, i + 1));
        if (t1 == -1) {
            texts.push_back(chrSpace);
        } else if (last || next == -1) {
            texts.push_back(placeholderRow());
        } else {
            std::int32_t t2 = next;
            if (t2 - t1 < 0) t2 += secondsPerDay;
            const std::int32_t d = t2 - t1;
            // Start times outside a day's clock can leave a gap that is negative even after the
            // wrap; it is no playing time.
            texts.push_back(d < 0 ? placeholderRow() : durationText(d));
        }
        t1 = next;
    }
    fr::appendRows(list1, std::move(texts));
}
