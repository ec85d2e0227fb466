/*
 * Reads the arguments in one pass, collecting operands and switches, and checks how they fit
 * together only afterwards, so the order of options does not matter. The first error ends the work
 * and is left in the result's error text. Input and output are filled in last, so they stay empty
 * after an error and for help or version.
 */
#include "commandline.h"

#include <algorithm>
#include <cctype>

namespace {

std::optional<Encoding> encodingNamed(std::string name)
{
    // The name is a copy, lowered so that UTF-8 and utf-8 match; tolower needs the unsigned char,
    // as a negative value is undefined for it.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "utf-8" || name == "utf8") return Encoding::Utf8;
    if (name == "shift-jis" || name == "shift_jis" || name == "sjis" || name == "cp932" ||
        name == "windows-31j")
        return Encoding::ShiftJis;
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::vector<std::string> operands;
    bool csv = false, tsv = false, optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // After "--" even "--csv" lands here as an operand.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            operands.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help") {
            // Returns at once, so whatever follows is not checked, while an error before it has
            // already ended the loop.
            line.action = CommandLine::Action::Help;
            return line;
        } else if (a == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (a == "--from" || a.starts_with("--from=")) {
            std::string name;
            // "--from=sjis" is cut after its first 7 characters; the separate form steps i over
            // the value so that it is not taken as an operand. With no value the name stays empty
            // and is refused like an unknown one.
            if (a != "--from")
                name = a.substr(7);
            else if (i + 1 < arguments.size())
                name = arguments[++i];
            line.options.from = encodingNamed(name);
            if (!line.options.from) line.error = "--from の文字コードは utf-8 か shift-jis です";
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
        if (!line.error.empty()) return line;
    }
    if (csv && tsv)
        line.error = "--csv と --tsv は一緒に使えません";
    else if (line.options.toUtf8 && (csv || tsv))
        line.error = "--to-utf8 は --csv や --tsv と一緒に使えません";
    else if (operands.size() != 2)
        line.error = "入力と出力を 1 つずつ指定してください";
    if (!line.error.empty()) return line;
    line.options.layout = csv ? Layout::Csv : tsv ? Layout::Tsv : Layout::Lines;
    line.input = operands[0];
    line.output = operands[1];
    return line;
}
