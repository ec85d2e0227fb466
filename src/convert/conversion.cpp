#include "conversion.h"

#include <functional>
#include <utility>

#include "timevalue.h"

namespace {

constexpr std::string_view byteOrderMark = "\uFEFF";

// Told how far the conversion has gone through the input, some megabytes at a time.
using Progress = std::function<void(std::size_t)>;

// The next line of the decoder; progress hears of each 4 MB gone through before it (the line
// itself stands in the input still).
bool nextLine(LineDecoder& decoder, std::string_view& line, Conversion& result,
              const Progress& progress, std::size_t& told)
{
    const std::size_t before = decoder.consumed();
    if (progress && before - told >= (std::size_t{4} << 20)) {
        told = before;
        progress(told);
    }
    return decoder.next(line, result.badBytes);
}

void appendRow(Conversion& result, std::string_view row)
{
    result.output += row;
    result.output += "\r\n";
}

// The failure of a conversion that has found all it reports, or None.
Conversion::Failure failureOf(const Conversion& c, const ConvertOptions& options)
{
    if (!c.badBytes.empty() && !options.replace) return Conversion::Failure::Undecodable;
    if (c.badBytes.count() > fewFaults && !options.from) return Conversion::Failure::UncertainGuess;
    if (!c.problems.empty() && !options.replace) return Conversion::Failure::NoShiftJisForm;
    if (!options.toUtf8 && c.timedLines == 0) return Conversion::Failure::NoTimedRows;
    return Conversion::Failure::None;
}

void toUtf8(LineDecoder& decoder, Conversion& result, const Progress& progress)
{
    std::string_view line;
    std::string buffer;
    std::size_t told = 0;
    while (nextLine(decoder, line, result, progress, told)) {
        if (line.find(byteOrderMark) != std::string_view::npos) {
            buffer.assign(line);
            for (std::size_t at; (at = buffer.find(byteOrderMark)) != std::string::npos;)
                buffer.erase(at, byteOrderMark.size());
            line = buffer;
        }
        result.output += line;
        result.output += '\n';
        ++result.lines;
    }
}

void lineList(LineDecoder& decoder, Conversion& result, const Progress& progress)
{
    std::string_view line;
    std::string buffer;
    std::size_t told = 0;
    while (nextLine(decoder, line, result, progress, told)) {
        ++result.lines;
        const std::string_view text = carriedOver(line, buffer);
        const std::size_t rowStart = result.output.size();
        const TypedTime time = readTypedTime(text);
        std::size_t column = 1;
        if (time.bytes != 0) {
            appendClockText(result.output, time);
            if (!time.warnings.empty()) placeWarnings(time, result.lines, 1, result.warnings);
            column += time.characters;
        }
        appendShiftJis(result.output, text.substr(time.bytes), result.lines, column,
                       result.problems);
        if (readsAsClockTime(std::string_view(result.output).substr(rowStart))) ++result.timedLines;
        result.output += "\r\n";
    }
}

void recordList(LineDecoder& decoder, const ConvertOptions& options, Conversion& result,
                const Progress& progress)
{
    std::vector<std::string> lines;
    std::string_view line;
    std::string buffer;
    std::size_t told = 0;
    while (nextLine(decoder, line, result, progress, told))
        lines.emplace_back(carriedOver(line, buffer));

    const char separator = options.separator != '\0'       ? options.separator
                           : options.layout == Layout::Tsv ? '\t'
                                                           : csvSeparator(lines);
    result.separator = separator;
    Records records = splitRecords(lines, separator);
    if (records.unclosedQuoteLine != 0) {
        // Found before anything is replaced: a quote that swallows the rest is no list to write.
        result.unclosedQuoteLine = records.unclosedQuoteLine;
        result.unclosedQuoteColumn = records.unclosedQuoteColumn;
        result.failure = Conversion::Failure::UnclosedQuote;
        return;
    }
    result.problems = withoutShiftJisForm(lines);
    if (!result.problems.empty() && options.replace) {
        for (std::string& l : lines) l = withStandIns(l);
        records = splitRecords(lines, separator);
    }
    const std::optional<std::size_t> timeColumn =
        options.timeColumn ? options.timeColumn : timeColumnOf(records.records);
    if (!timeColumn) return;  // no timed rows
    result.columns = Columns{*timeColumn, options.titleColumn.value_or(*timeColumn + 1)};
    TimeListRows rows = timeListLines(lines, records.records, *result.columns);
    Problems replaced;  // reported above, as the lines hold them
    for (const std::string& row : rows.rows) {
        std::string bytes;
        appendShiftJis(bytes, row, 0, 0, replaced);
        if (readsAsClockTime(bytes)) ++result.timedLines;
        appendRow(result, bytes);
    }
    result.lines = rows.rows.size();
    result.collapsedTitles = rows.collapsedTitles;
    result.warnings = std::move(rows.warnings);
}

Conversion converted(std::string_view input, const ConvertOptions& options,
                     const Progress& progress)
{
    Conversion result;
    const EncodingChoice choice = chooseEncoding(input, options.from);
    result.inputEncoding = choice.encoding;
    result.verdict = choice.verdict;
    if (choice.verdict != EncodingChoice::Verdict::Text) {
        result.failure = Conversion::Failure::NotText;
        return result;
    }
    LineDecoder decoder(input.substr(choice.markBytes), choice.encoding);
    // Room for what a list hardly outgrows (a line grows by its CR and a digit for a one-digit
    // hour, UTF-8 made of double bytes by half): pages reserved and never written take no memory,
    // and a string that grows copies itself.
    result.output.reserve(input.size() + input.size() / 2 + 64);
    // The lines from here on: what the decoder went past is behind the mark.
    const Progress fromMark =
        progress ? Progress([&](std::size_t at) { progress(choice.markBytes + at); }) : Progress();
    if (options.toUtf8)
        toUtf8(decoder, result, fromMark);
    else if (options.layout == Layout::Lines)
        lineList(decoder, result, fromMark);
    else
        recordList(decoder, options, result, fromMark);
    if (result.failure == Conversion::Failure::None) result.failure = failureOf(result, options);
    result.complete = result.failure == Conversion::Failure::None;
    if (!result.complete) {
        result.output.clear();
        result.output.shrink_to_fit();
    }
    return result;
}

}  // namespace

Conversion convert(std::string_view input, const ConvertOptions& options)
{
    return converted(input, options, {});
}

Conversion convert(InputBytes& input, const ConvertOptions& options)
{
    return converted(input.view(), options, [&](std::size_t at) { input.release(at); });
}
