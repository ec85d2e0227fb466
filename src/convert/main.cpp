// korvane-convert: lists as users keep them (UTF-8, CSV, tab-separated) into Korvane's time lists
// (Shift-JIS, CR LF), and title files and lists back into UTF-8. Exit status 0 when the output was
// written, 1 when characters could not be carried over (nothing written), 2 for bad arguments, an
// input that cannot be read or an output that cannot be written.
#include <cstdio>
#include <string>
#include <vector>

#include "commandline.h"
#include "conversion.h"
#include "files.h"
#include "linereader.h"

namespace {

constexpr const char* helpText =
    "使い方: korvane-convert [--from 文字コード] [--csv | --tsv] [--replace] 入力 出力\n"
    "        korvane-convert --to-utf8 [--from 文字コード] [--replace] 入力 出力\n"
    "UTF-8 (BOM 付きも) か Shift-JIS の一覧を korvane の時間表 (Shift-JIS、CR LF) にします。\n"
    "行頭の時刻 h:mm:ss と hh:mm:ss は hh:mm:ss になり、時刻のない行はそのまま残ります。\n"
    "  --from 文字コード  入力の文字コード: utf-8 か shift-jis (なければ自動で判定)\n"
    "  --csv, --tsv       1 列目が時刻、ほかの列を空白 2 つでつないだものが題名\n"
    "  --to-utf8          時間表や題名ファイルを UTF-8 (LF) に戻します\n"
    "  --replace          Shift-JIS にない文字を 〓 (半角の文字は ?) にして書きます\n"
    "入力と出力の - は標準入力と標準出力です。変換できない文字があると何も書かず、\n"
    "その行と桁を示します。終了コード: 0 書いた、1 変換できない文字、2 引数か入出力の誤り。\n";

// Everything said goes to stderr, because stdout may be carrying the converted text when the
// output is "-". The message is an argument and not the format, so a percent sign in a file name
// is printed as it stands.
void say(const std::string& message)
{
    std::fprintf(stderr, "korvane-convert: %s\n", message.c_str());
}

std::string shownName(const std::string& path, const char* standard)
{
    return path == "-" ? standard : path;
}

std::string encodingName(Encoding e)
{
    return e == Encoding::Utf8 ? "UTF-8" : "Shift-JIS";
}

// What is wrong with one problem character, and what --replace made of it.
std::string describe(const Problem& p, const Conversion& c, const ConvertOptions& options)
{
    const char32_t code = codePoint(p.character);
    std::string text;
    // A U+FFFD is put down to unreadable bytes only when the conversion reports undecodable input.
    // Otherwise it is described with its number like any other character.
    if (c.undecodable && code == U'\uFFFD') {
        text = encodingName(c.inputEncoding) + " として読めないバイトです";
        if (options.replace)
            text += options.toUtf8 ? "。U+FFFD にしました"
                                   : "。" + standIn(p.character) + " にしました";
        return text;
    }
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
    // Control characters are shown by number alone, since written raw they could act on the
    // terminal: U+0085 gives just that number, while a printable character stands in brackets
    // before its number.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    text = control ? std::string(number) : "「" + p.character + "」(" + number + ")";
    text += " は Shift-JIS にない文字です";
    if (options.replace) text += "。" + standIn(p.character) + " にしました";
    return text;
}

// Returns the exit status. The order matters: both refusals come before writeOutput, so a refused
// conversion leaves the target untouched, and unreplaced problems together with an unclosed quote
// end with 1, not 2.
int run(const CommandLine& line)
{
    const ConvertOptions& options = line.options;
    const std::string in = shownName(line.input, "標準入力");
    const std::string out = shownName(line.output, "標準出力");
    std::string input, error;
    if (!readInput(line.input, input, error)) {
        say(in + " を読めません: " + error);
        return 2;
    }
    const Conversion c = convert(input, options);
    // The problems are listed with --replace too, so a replaced character is still reported with
    // its place.
    for (const Problem& p : c.problems)
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", in.c_str(), p.line, p.column,
                     describe(p, c, options).c_str());
    if (!c.problems.empty() && !options.replace) {
        std::string message = "変換できない文字が " + std::to_string(c.problems.size()) +
                              " 個あるので、" + out + " には何も書きませんでした (--replace " +
                              "で置き換えて書けます)";
        if (c.undecodable)
            message += "。入力は " + encodingName(c.inputEncoding) +
                       " として読みました (--from で変えられます)";
        say(message);
        return 1;
    }
    // Line numbers count from 1, so 0 is free to mean that no quote was left open. Unlike the
    // refusal above, this one holds with --replace as well.
    if (c.unclosedQuoteLine != 0) {
        say(in + ":" + std::to_string(c.unclosedQuoteLine) +
            ": 閉じていない引用符 \" があるので、" + out + " には何も書きませんでした");
        return 2;
    }
    if (!writeOutput(line.output, c.output, error)) {
        say(out + " に書けません: " + error);
        return 2;
    }
    std::string summary = out + " に " + std::to_string(c.lines) + " 行を書きました (";
    summary += options.toUtf8 ? "UTF-8" : "時刻のある行 " + std::to_string(c.timedLines);
    if (!c.problems.empty()) summary += "、置き換えた文字 " + std::to_string(c.problems.size());
    say(summary + ")");
    // By now the list is written, so too many rows bring a warning and leave the status at 0.
    if (!options.toUtf8 && c.lines > maxListRows)
        say("注意: korvane が読み込める時間表は " + std::to_string(maxListRows) + " 行までです。" +
            out + " は読み込めないので、分けてください");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        say(line.error + " (使い方は korvane-convert --help)");
        return 2;
    }
    if (line.action != CommandLine::Action::Convert) {
        const bool help = line.action == CommandLine::Action::Help;
        // fputs may only fill the buffer, so a full disk can show first at the flush; both must
        // succeed for status 0.
        const bool written =
            std::fputs(help ? helpText : "korvane-convert " KORVANE_VERSION "\n", stdout) >= 0 &&
            std::fflush(stdout) == 0;
        return written ? 0 : 2;
    }
    return run(line);
}
