// korvane-convert: lists as users keep them (UTF-8, UTF-16, Shift-JIS; lines, CSV, tab-separated)
// into Korvane's time lists (Shift-JIS, CR LF), and title files and lists back into UTF-8. Exit
// status 0 when the output was written, 1 when the input cannot be converted (nothing written), 2
// for bad arguments, an input that cannot be read, an output that cannot be written or no memory
// for the conversion.
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "commandline.h"
#include "conversion.h"
#include "errortexts.h"
#include "files.h"
#include "linereader.h"

namespace {

// One literal joined from its pieces, each ending its own line with \n. main writes it with fputs,
// not as a format, so a % in it would need no doubling.
constexpr const char* helpText =
    "使い方: korvane-convert [オプション] 入力 出力\n"
    "        korvane-convert [オプション] -o 出力 入力\n"
    "UTF-8、UTF-16、Shift-JIS の一覧を korvane の時間表 (Shift-JIS、CR LF) にします。\n"
    "行頭の時刻 h:mm:ss (全角の数字とコロン、AM/PM も) は hh:mm:ss になり、\n"
    "時刻のない行はそのまま残ります。\n"
    "  --from 文字コード      入力の文字コード: utf-8、shift-jis、utf-16le、utf-16be\n"
    "                         (なければファイル全体から判定)\n"
    "  --csv, --tsv           CSV かタブ区切り: 時刻の列の次の列が題名になり、\n"
    "                         ほかの列は題名の後に残ります (korvane が保存や\n"
    "                         コピーで題名とするのは題名の列だけ)\n"
    "  --separator 文字       CSV の区切り (なければ 1 行目で ; が , より多ければ ;)\n"
    "  --time-column 番号     時刻の列 (1 から。なければ多くの行で時刻のある最初の列)\n"
    "  --title-column 番号    題名の列 (なければ時刻の次の列)\n"
    "  --to-utf8              時間表や題名ファイルを UTF-8 (LF) に戻します\n"
    "  --replace              Shift-JIS にない文字を 〓 (半角の文字は ?) にします\n"
    "  -o, --output 出力      出力のファイル\n"
    "  -h, --help             この説明\n"
    "  -V, --version          版\n"
    "入力と出力の - は標準入力と標準出力です。変換できない文字があると何も書かず、\n"
    "その行と桁を示します。終了コード: 0 書いた、1 変換できない入力、\n"
    "2 引数か入出力の誤り。\n";

// Goes to stderr because stdout may be carrying the converted list. The message is an argument and
// not the format, so a % in a file name is printed as it stands.
void say(const std::string& message)
{
    std::fprintf(stderr, "korvane-convert: %s\n", message.c_str());
}

// Only for messages: the path itself is still handed as "-" to readInput and writeOutput, which
// give it its meaning.
std::string shownName(const std::string& path, const char* standard)
{
    return path == "-" ? standard : path;
}

// Two bytes 0x81 0x20 become "0x81 0x20"; the blank goes before every byte but the first, which
// finds text still empty.
std::string hexBytes(const std::string& bytes)
{
    std::string text;
    for (const char b : bytes) {
        char number[8];
        // Through unsigned char first: where char is signed, 0x81 would otherwise be widened to
        // 0xFFFFFF81 and overrun the two digits meant for it.
        std::snprintf(number, sizeof number, "%s0x%02X", text.empty() ? "" : " ",
                      static_cast<unsigned>(static_cast<unsigned char>(b)));
        text += number;
    }
    return text;
}

// A finding with mark set is a U+FFFD that already stood in the input, so it is told as such and
// not as bytes that fail in the encoding. With --replace the text also names what was written
// instead, which depends on the direction of the conversion.
std::string describe(const BadBytes& b, const Conversion& c, const ConvertOptions& options)
{
    std::string text = b.mark ? "U+FFFD は前に読めなかった文字の印です"
                              : "バイト " + hexBytes(b.bytes) + " は " +
                                    encodingName(c.inputEncoding) + " として読めません";
    if (options.replace) text += options.toUtf8 ? "。U+FFFD にしました" : "。〓 にしました";
    return text;
}

std::string describe(const Problem& p, const ConvertOptions& options)
{
    const char32_t code = codePoint(p.character);
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
    // C0 controls, DEL and the C1 range up to U+009F are shown by number alone, since printing
    // them could disturb the terminal. Any other character is shown itself with its number after
    // it, as 「😀」(U+1F600).
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    std::string text = control ? std::string(number) : "「" + p.character + "」(" + number + ")";
    text += " は Shift-JIS にない文字です";
    if (options.replace) text += "。" + standIn(p.character) + " にしました";
    return text;
}

// Says each finding kept with its place (at most 20 of a kind: a list cut in the middle of a
// character would otherwise give one for every line after it), then how many of each kind were
// left unsaid.
template <typename Item, std::size_t kinds, typename Describe>
void list(const std::string& in, const Findings<Item, kinds>& items, Describe describe)
{
    // The file:line:column: form is the one compilers use, so editors and terminals can jump to
    // the place.
    for (const Item& item : items.kept())
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", in.c_str(), item.line, item.column,
                     describe(item).c_str());
    // Counted for each kind apart: 25 findings of one kind print 20 lines above and then one that
    // says 5 were left out, while a kind with 20 or fewer adds nothing here.
    for (std::size_t kind = 0; kind < kinds; ++kind)
        if (items.count(kind) > items.keptPerKind)
            std::fprintf(stderr, "%s: 同じ種類のほか %zu 件は省きました\n", in.c_str(),
                         items.count(kind) - items.keptPerKind);
}

// A clause without a full stop, because both failure() and the summary of run() set it inside a
// longer sentence.
std::string readAs(const Conversion& c)
{
    return encodingName(c.inputEncoding) + " として読みました";
}

// Why nothing was written, in one line.
std::string failure(const Conversion& c, const ConvertOptions& options, const std::string& in,
                    const std::string& out)
{
    const std::string nothing = out + " には何も書きませんでした";
    const std::string count = std::to_string(c.badBytes.count());
    // Each case names the option that would help where there is one, such as --from, --replace or
    // --csv. A new Failure value needs a case here, or run() would say an empty message.
    switch (c.failure) {
        case Conversion::Failure::NotText:
            switch (c.verdict) {
                case EncodingChoice::Verdict::NulBytes:
                    return in + " はテキストではありません (NUL バイトがあります)。" + nothing;
                case EncodingChoice::Verdict::BrokenUtf16:
                    return in + " は NUL バイトの並びが " + encodingName(c.inputEncoding) +
                           " ですが、" + encodingName(c.inputEncoding) + " として読めません。" +
                           nothing;
                // The remaining verdicts share the general wording.
                default:
                    return in +
                           " はテキストではありません (ほとんどが UTF-8 としても Shift-JIS "
                           "としても読めないバイトです)。" +
                           nothing;
            }
        case Conversion::Failure::UnclosedQuote:
            return in + ":" + std::to_string(c.unclosedQuoteLine) + ":" +
                   std::to_string(c.unclosedQuoteColumn) + ": 閉じていない引用符 \" があるので、" +
                   nothing;
        case Conversion::Failure::Undecodable:
            return "読めないバイトが " + count + " 個あるので、" + nothing + "。入力は " +
                   readAs(c) + " (--from で変えられます。--replace で置き換えて書けます)";
        case Conversion::Failure::UncertainGuess:
            return "読めないバイトが " + count + " 個あり、入力は " +
                   encodingName(c.inputEncoding) + " ではないかもしれないので、" + nothing +
                   " (--from で文字コードを指定すれば、--replace で置き換えて書きます)";
        case Conversion::Failure::NoShiftJisForm:
            return "変換できない文字が " + std::to_string(c.problems.count()) + " 個あるので、" +
                   nothing + " (--replace で置き換えて書けます。入力は " + readAs(c) + ")";
        case Conversion::Failure::NoTimedRows:
            // With plain lines there is no column to speak of, so the advice is to choose a
            // layout.
            if (options.layout == Layout::Lines)
                return "時刻のある行がないので、" + nothing +
                       ": 行の頭に時刻 h:mm:ss のある行がありません (CSV なら --csv、"
                       "タブ区切りなら --tsv を付けてください)";
            // The columns are known, but no row has a time in that one. They are counted from 0
            // and shown from 1, as --time-column takes them.
            if (c.columns)
                return "時刻のある行がないので、" + nothing + ": " +
                       std::to_string(c.columns->time + 1) + " 列目に時刻 h:mm:ss がありません";
            // No column was settled on at all, so the likely cause is the wrong separator; it is
            // shown, a tab by name because it would be invisible.
            return "時刻のある行がないので、" + nothing +
                   ": どの列にも時刻 h:mm:ss がありません (" +
                   (c.separator == '\t' ? std::string("タブ")
                                        : "「" + std::string(1, c.separator) + "」") +
                   "で区切って読みました。--separator や --tsv で変えられます)";
        case Conversion::Failure::None:
            break;
    }
    return {};
}

// Reads, converts, tells the findings and only then writes, so that an input that fails to convert
// leaves the output untouched. Returns the exit status of the program.
int run(const CommandLine& line)
{
    const ConvertOptions& options = line.options;
    const std::string in = shownName(line.input, "標準入力");
    const std::string out = shownName(line.output, "標準出力");
    InputBytes input;
    std::string error;
    if (!readInput(line.input, input, error)) {
        say(in + " を読めません: " + error);
        return 2;
    }
    const Conversion c = convert(input, options);
    // For these two failures the one line from failure() says it all; the findings are not listed.
    if (c.failure != Conversion::Failure::NotText &&
        c.failure != Conversion::Failure::UnclosedQuote) {
        list(in, c.badBytes, [&](const BadBytes& b) { return describe(b, c, options); });
        list(in, c.problems, [&](const Problem& p) { return describe(p, options); });
        list(in, c.warnings, [](const Warning& w) { return "警告: " + w.text; });
    }
    if (!c.complete) {
        say(failure(c, options, in, out));
        return c.failure == Conversion::Failure::UnclosedQuote ? 2 : 1;
    }
    // Reached only with a complete conversion in c.output. On failure error holds the reason,
    // which follows the name of the output.
    if (!writeOutput(line.output, c.output, error)) {
        say(out + " に書けません: " + error);
        return 2;
    }
    std::string summary = out + " に " + std::to_string(c.lines) + " 行を書きました (" + readAs(c);
    if (!options.toUtf8) summary += "、時刻のある行 " + std::to_string(c.timedLines);
    if (c.columns)
        summary += "、時刻は " + std::to_string(c.columns->time + 1) + " 列目、題名は " +
                   std::to_string(c.columns->title + 1) + " 列目";
    if (c.collapsedTitles != 0)
        summary += "、空白の続きを 1 つにした題名 " + std::to_string(c.collapsedTitles);
    // Past the check of c.complete, whatever was found has been replaced in the output. count()
    // covers all findings, not just those kept for the list.
    const std::size_t replaced = c.badBytes.count() + c.problems.count();
    if (replaced != 0) summary += "、置き換えた文字 " + std::to_string(replaced);
    if (!c.warnings.empty()) summary += "、警告 " + std::to_string(c.warnings.count());
    // Closes the bracket opened where the summary began, so every clause added between must stay
    // inside it.
    say(summary + ")");
    // Only a notice: the output is already written and the status stays 0. A list of exactly
    // maxListRows lines is not mentioned.
    if (!options.toUtf8 && c.lines > maxListRows)
        say("注意: korvane が読み込める時間表は " + std::to_string(maxListRows) + " 行までです。" +
            out + " は読み込めないので、分けてください");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0], the name of the program, is left out.
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        say(line.error + " (使い方は korvane-convert --help)");
        return 2;
    }
    if (line.action != CommandLine::Action::Convert) {
        const bool help = line.action == CommandLine::Action::Help;
        // Cleared so that a value left by an earlier call is not taken for the reason; if the
        // failing write sets none, EIO is told instead.
        errno = 0;
        // The flush matters as much as the write: stdout is buffered, and a full disk or closed
        // pipe may show only when the buffer goes out.
        const bool written =
            std::fputs(help ? helpText : "korvane-convert " KORVANE_VERSION "\n", stdout) >= 0 &&
            std::fflush(stdout) == 0;
        if (written) return 0;
        say("標準出力に書けません: " + errnoText(errno != 0 ? errno : EIO));
        return 2;
    }
    // A list converted whole needs room for its output besides its input: without it nothing is
    // written, and a replaced target stays as it was.
    try {
        // readInput reports a failed mapping by returning false; what arrives as bad_alloc comes
        // from the strings and vectors used along the way.
        return run(line);
    } catch (const std::bad_alloc&) {
        say("メモリーが足りないので、" + shownName(line.output, "標準出力") +
            " には何も書きませんでした");
        return 2;
    }
}
