// Generated time lists in Shift-JIS for the benchmarks: the same bytes on every run and machine.
#pragma once

#include <cstddef>
#include <string>

struct TimeList {
    std::string bytes;         // the whole file: CR LF line ends, a final byte 26
    std::size_t rowBytes = 0;  // the bytes of its rows, line ends left out
    int rows = 0;
};

// A running order as a concert office keeps it: headings, notes and empty lines between the timed
// pieces, Japanese titles with a second column now and then, playing times of one to twelve
// minutes (a few over an hour), running past midnight.
TimeList runningOrder(int rows);

// Every row timed; playing times alternate between 2:55 and 4:10, so that with the start-up search
// (3:00, 10 seconds below, 1 above) every other row matches.
TimeList alternatingOrder(int rows);

// Writes the bytes to the path; false when that fails.
bool writeTimeList(const std::string& path, const TimeList& list);
