/*
 * Turns the argument list into a CommandLine. One pass sorts the arguments into options and
 * operands and stops at the first error; help and version return at once, ahead of the checks on
 * the whole line. Those checks come after the pass, since options may stand in any order. Layout,
 * input and output are filled in last, so a caller has to look at the error before using them.
 */
#include "commandline.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::optional<Encoding> encodingNamed(std::string name)
{
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "utf-8" || name == "utf8") return Encoding::Utf8;
    if (name == "shift-jis" || name == "shift_jis" || name == "sjis" || name == "cp932" ||
        name == "windows-31j")
        return Encoding::ShiftJis;
    if (name == "utf-16le" || name == "utf16le") return Encoding::Utf16Le;
    if (name == "utf-16be" || name == "utf16be") return Encoding::Utf16Be;
    return std::nullopt;
}

// A column number as the user counts, from 1; as the converter counts, from 0.
std::optional<std::size_t> columnNumbered(const std::string& text)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "3" gives 2, while "3a", "+3", "0", an empty text and a
    // number too large for size_t are refused.
    if (error != std::errc() || end != text.data() + text.size() || number == 0)
        return std::nullopt;
    return number - 1;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::vector<std::string> operands;
    std::optional<std::string> output;
    bool csv = false, tsv = false, optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // The value of an option that takes one: after "=", or the next argument (also after
        // -o without a blank); nothing when there is none.
        const auto value = [&](const std::string& name) -> std::optional<std::string> {
            // A two-character name has its value joined on, so "-olist.txt" gives "list.txt"; a
            // long name has "=" in between, which the next line skips.
            if (a.size() > name.size() && name.size() == 2) return a.substr(2);
            if (a.size() > name.size()) return a.substr(name.size() + 1);
            // Moves the loop's own index, so the value is not read again as an option or operand.
            // It is taken even when it begins with "-".
            if (i + 1 < arguments.size()) return arguments[++i];
            line.error = name + " の後に値がありません";
            return std::nullopt;
        };
        const auto is = [&](const std::string& name) {
            // A long name must end at "=", so "--fromage" does not pass for "--from" and ends up
            // as an unknown option.
            return a == name ||
                   (a.starts_with(name) && (name.size() == 2 || a[name.size()] == '='));
        };
        // The test for an empty argument has to come before a[0] is compared. After "--"
        // everything is an operand, a second "--" included.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            operands.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (a == "--version" || a == "-V") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (is("--from")) {
            if (const auto name = value("--from")) {
                line.options.from = encodingNamed(*name);
                if (!line.options.from)
                    line.error =
                        "--from の文字コードは utf-8、shift-jis、utf-16le、utf-16be のどれかです";
            }
        } else if (is("--output") || is("-o")) {
            // The name passed on must be the spelling used, as its length decides where the value
            // starts and the error message quotes it.
            if (const auto name = value(a.starts_with("--") ? "--output" : "-o")) {
                if (output) line.error = "出力は 1 つだけ指定してください";
                output = *name;
            }
        } else if (is("--separator")) {
            if (const auto separator = value("--separator")) {
                // The size is in bytes, so a character of several bytes is refused as well.
                if (separator->size() != 1 || (*separator)[0] == '"' || (*separator)[0] == '\n' ||
                    (*separator)[0] == '\r')
                    line.error = "--separator には引用符と改行でない 1 文字を指定してください";
                else
                    line.options.separator = (*separator)[0];
            }
        } else if (is("--time-column") || is("--title-column")) {
            const bool time = a.starts_with("--time");
            const std::string name = time ? "--time-column" : "--title-column";
            if (const auto number = value(name)) {
                const std::optional<std::size_t> column = columnNumbered(*number);
                if (!column) line.error = name + " には 1 から数えた列の番号を指定してください";
                (time ? line.options.timeColumn : line.options.titleColumn) = column;
            }
        } else if (a == "--csv") {
            csv = true;
        } else if (a == "--tsv") {
            tsv = true;
        } else if (a == "--to-utf8") {
            line.options.toUtf8 = true;
        } else if (a == "--replace") {
            line.options.replace = true;
        } else {
            line.error = "知らないオプションです: " + a;
        }
        // Catches the errors of all branches above, including a missing value, where the branch
        // itself does nothing.
        if (!line.error.empty()) return line;
    }
    const bool columns = line.options.timeColumn || line.options.titleColumn;
    // A separator or a column number implies CSV. With --tsv, column numbers leave the layout at
    // TSV, but a separator still sets csv, so that the next test reports the conflict.
    csv = csv || line.options.separator != '\0' || (!tsv && columns);
    // The first conflict found is the one reported. The time column is tested for being set before
    // the two are compared, because two unset optionals are equal. With -o one operand is
    // expected, otherwise two.
    if (csv && tsv)
        line.error = line.options.separator != '\0' ? "--separator は --tsv と一緒に使えません"
                                                    : "--csv と --tsv は一緒に使えません";
    else if (line.options.toUtf8 && (csv || tsv))
        line.error = "--to-utf8 は --csv、--tsv や列の指定と一緒に使えません";
    else if (line.options.timeColumn && line.options.timeColumn == line.options.titleColumn)
        line.error = "時刻と題名は別の列にしてください";
    else if (operands.size() != (output ? 1u : 2u))
        line.error = output ? "-o のほかには入力を 1 つ指定してください"
                            : "入力と出力を 1 つずつ指定してください";
    if (!line.error.empty()) return line;
    // At most one of csv and tsv is true by now, and the operand count has been checked, so the
    // indexes below exist.
    line.options.layout = csv ? Layout::Csv : tsv ? Layout::Tsv : Layout::Lines;
    line.input = operands[0];
    line.output = output ? *output : operands[1];
    return line;
}
