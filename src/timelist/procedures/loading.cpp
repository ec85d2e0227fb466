#include "loading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fileaccess.h"
#include "globals.h"
#include "loadsave.h"
#include "sjis.h"

namespace {

// What listFilePath held before a load pointed it at the file to read.
std::string pathBeforeLoad;

void loadFile(const std::string& path)
{
    const std::int16_t opened = FOPEN(path, "I", loadsave::listChannel);
    FCLOSE(loadsave::listChannel);
    if (opened == -1) {
        loadsave::tell("ファイルを読み込めません。", fr::Icon::Stop);
        return;
    }
    pathBeforeLoad = listFilePath;
    listFilePath = path;
    FILREAD();
}

void loadDropped(fr::DropHandle drop)
{
    if (fr::dropCount(drop) != 1) {
        loadsave::tell("ドロップできるファイルは１つのみです。", fr::Icon::Information);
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
    std::optional<RowBlock> lines;
    if (FOPEN(listFilePath, "I", loadsave::listChannel) == 0)
        lines = takeLines(loadsave::listChannel);
    FCLOSE(loadsave::listChannel);
    if (!lines) {
        listFilePath = pathBeforeLoad;
        loadsave::tell("ファイルを読み込めません。", fr::Icon::Stop);
        return;
    }
    if (lines->count() > maxListRows) {
        listFilePath = pathBeforeLoad;
        loadsave::tell("行数が多すぎるため読み込めません。", fr::Icon::Stop);
        return;
    }

    // The lines come in one block that the list takes over as it is: no string per row.
    fr::clearRows(fr::control(loadsave::mainForm(), controlNames[LIST1]));
    fr::Control& list2 = fr::control(loadsave::mainForm(), controlNames[LIST2]);
    fr::clearRows(list2);
    fr::appendRows(list2, std::move(*lines));
}
