#include "loading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fileaccess.h"
#include "globals.h"

namespace {

constexpr std::int16_t listChannel = 3;

// What listFilePath held before a load pointed it at the file to read.
std::string pathBeforeLoad;

fr::Form& mainForm()
{
    return fr::form(formNames[0]);
}

void tell(const char* text, fr::Icon icon)
{
    fr::messageBox(mainForm(), appTitle, fr::toSjis(text), fr::Buttons::Ok, icon);
}

void loadFile(const std::string& path)
{
    const std::int16_t opened = FOPEN(path, "I", listChannel);
    FCLOSE(listChannel);
    if (opened == -1) {
        tell("ファイルを読み込めません。", fr::Icon::Stop);
        return;
    }
    pathBeforeLoad = listFilePath;
    listFilePath = path;
    FILREAD();
}

void loadDropped(fr::DropHandle drop)
{
    if (fr::dropCount(drop) != 1) {
        tell("ドロップできるファイルは１つのみです。", fr::Icon::Information);
        return;
    }
    loadFile(fr::dropPath(drop, 0));
}

}  // namespace

void MENULOAD_ON(fr::Form& form)
{
    const fr::FileDialog dialog{fr::toSjis("テキストファイルのオープン"),
                                fr::toSjis("テキストファイル"), textFileFilter()};
    const std::string path = fr::openFileDialog(form, dialog);
    if (path == chrEsc) return;
    loadFile(path);
}

void MAINFORM_DROPFILES(fr::Form&, fr::DropHandle drop)
{
    loadDropped(drop);
}

void LIST2_DROPFILES(fr::Form&, fr::DropHandle drop)
{
    loadDropped(drop);
}

std::string textFileFilter()
{
    return fr::toSjis("ﾃｷｽﾄﾌｧｲﾙ(*.TXT);その他のﾌｧｲﾙ(*.*)");
}

void FILREAD()
{
    // The file may have gone or changed since the caller's test open.
    std::optional<LineBlock> lines;
    if (FOPEN(listFilePath, "I", listChannel) == 0) lines = takeLines(listChannel);
    FCLOSE(listChannel);
    if (!lines) {
        listFilePath = pathBeforeLoad;
        tell("ファイルを読み込めません。", fr::Icon::Stop);
        return;
    }
    if (lines->count() > maxListRows) {
        listFilePath = pathBeforeLoad;
        tell("行数が多すぎるため読み込めません。", fr::Icon::Stop);
        return;
    }

    // The lines come in one block that the list takes over as it is: no string per row.
    fr::clearRows(fr::control(mainForm(), controlNames[3]));
    fr::Control& list2 = fr::control(mainForm(), controlNames[4]);
    fr::clearRows(list2);
    fr::appendRows(list2, std::move(lines->bytes), std::move(lines->starts));
}
