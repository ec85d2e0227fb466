/*
 * Answers --help and --version on stdout with an exit status, or gives nothing so that the start
 * goes on.
 */
#include "commandline.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* helpText =
    "使い方: korvane [--help | --version]\n"
    "演奏時間 表示: Shift-JIS の時間表 (1 行に 1 曲、行頭にその曲の始まる時刻 hh:mm:ss) を"
    "読み込み、\n"
    "各曲の演奏時間を表示し、長さで曲を探して、題名をファイルかクリップボードに書き出します。\n"
    "時間表はウィンドウの ﾌｧｲﾙ → 読み込み (F4) か、ウィンドウへのドロップで開きます。\n"
    "ほかの引数は使いません。\n"
    "  --help     この説明を表示して終わります\n"
    "  --version  名前と版を表示して終わります\n"
    "UTF-8 や CSV の一覧は korvane-convert で時間表にできます。詳しくは man korvane。\n";

}  // namespace

std::optional<int> answerInformationArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* text = nullptr;
        if (std::strcmp(argv[i], "--help") == 0)
            text = helpText;
        else if (std::strcmp(argv[i], "--version") == 0)
            text = "korvane " KORVANE_VERSION "\n";
        // Other arguments are passed over, so "korvane x --version" still prints the version.
        if (text == nullptr) continue;
        // The flush brings out a write error that buffering would hide, such as a full disk, and
        // so makes the status 1.
        const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    return std::nullopt;
}
