/*
 * Carries the input through decoding, line splitting and a check for characters that cannot be
 * kept, then builds the output as UTF-8 or as a Shift-JIS time list. Each early return leaves
 * complete false and the output empty, so a caller has to look at complete before writing.
 */
#include "conversion.h"

#include "textlines.h"
#include "timevalue.h"

namespace {

// Sets unclosedQuoteLine only for CSV and TSV; plain lines leave the caller's 0.
std::vector<std::string> timeList(const std::vector<std::string>& lines, Layout layout,
                                  std::size_t& unclosedQuoteLine)
{
    if (layout == Layout::Lines) {
        std::vector<std::string> out;
        out.reserve(lines.size());
        for (const std::string& line : lines) out.push_back(timeListLine(line));
        return out;
    }
    const Records records = splitRecords(lines, layout == Layout::Csv ? ',' : '\t');
    unclosedQuoteLine = records.unclosedQuoteLine;
    return timeListLines(lines, records.records);
}

}  // namespace

Conversion convert(std::string_view input, const ConvertOptions& options)
{
    Conversion result;
    DecodedText decoded = decodeText(input, options.from);
    result.inputEncoding = decoded.encoding;
    // Renaming comes before the search for problems, so a U+301C is judged as U+FF5E.
    std::vector<std::string> lines =
        splitLines(options.toUtf8 ? decoded.utf8 : withCodePage932Names(decoded.utf8));

    if (options.toUtf8) {
        result.undecodable = decoded.replaced;
        if (decoded.replaced) result.problems = replacementCharacters(lines);
        // With replace set, the U+FFFD characters stay in the text and are written out.
        if (!result.problems.empty() && !options.replace) return result;
        for (const std::string& line : lines) result.output += line + '\n';
        result.lines = lines.size();
        result.complete = true;
        return result;
    }

    result.problems = withoutShiftJisForm(lines);
    result.undecodable = decoded.replaced;
    if (!result.problems.empty()) {
        if (!options.replace) return result;
        // The problems were found in these very lines, so they are replaced before timeList makes
        // rows of them.
        replaceProblems(lines, result.problems);
    }
    const std::vector<std::string> rows = timeList(lines, options.layout, result.unclosedQuoteLine);
    if (result.unclosedQuoteLine != 0) return result;
    for (const std::string& row : rows) {
        const std::string bytes = toShiftJis(row);
        if (readsAsClockTime(bytes)) ++result.timedLines;
        result.output += bytes;
        result.output += "\r\n";
    }
    result.lines = rows.size();
    result.complete = true;
    return result;
}
