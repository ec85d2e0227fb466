#include "saving.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "fileaccess.h"
#include "globals.h"
#include "loading.h"
#include "loadsave.h"
#include "sjis.h"
#include "textroutines.h"

namespace {

// What listFilePath held before a save pointed it at the file to write.
std::string pathBeforeSave;

fr::Control& list2()
{
    return fr::control(loadsave::mainForm(), controlNames[LIST2]);
}

// True (after telling the user) when there is nothing to save or copy.
bool nothingLoaded()
{
    if (fr::rowCount(list2()) > 0) return false;
    loadsave::tellNothingLoaded();
    return true;
}

// Calls each with every chosen row of the list in order: the selected rows, or all when none is.
template <typename Each>
void forEachChosenRow(fr::Control& list, Each each)
{
    if (fr::selectedCount(list) > 0) {
        for (int i = fr::nextSelectedRow(list, 0); i >= 0; i = fr::nextSelectedRow(list, i + 1))
            each(i);
    } else {
        for (int i = 0, rows = fr::rowCount(list); i < rows; ++i) each(i);
    }
}

void writeFailed()
{
    listFilePath = pathBeforeSave;
    loadsave::tell("ファイルを書き込めません。", fr::Icon::Stop);
}

// The titles of the chosen rows, each with CR LF, in one buffer: no title is longer than its row.
// Nothing when there is no memory for them.
std::optional<std::string> chosenTitles()
{
    fr::Control& list = list2();
    const RowBlock& rows = fr::rowsView(list);
    try {
        std::string lines;
        // One byte more for the end byte the file is closed with.
        lines.reserve(rows.bytes.size() + crLf.size() * rows.count() + 1);
        forEachChosenRow(list, [&](int row) {
            rowTitle(lines, rows[row]);
            lines += crLf;
        });
        return lines;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

void MENUSAVE_ON(fr::Form& form)
{
    if (nothingLoaded()) return;
    const fr::FileDialog dialog{fr::toSjis("テキストファイルの保存"), fr::toSjis("無題.TXT"),
                                textFileFilter()};
    const std::string path = fr::saveFileDialog(form, dialog);
    if (path == chrEsc) return;
    pathBeforeSave = listFilePath;
    listFilePath = path;
    FILWRTE();
}

void FILWRTE()
{
    // Built before the file is opened: without memory for them nothing is begun.
    std::optional<std::string> lines = chosenTitles();
    if (!lines || FOPEN(listFilePath, "O", loadsave::listChannel) == -1) {
        writeFailed();
        return;
    }
    printLines(loadsave::listChannel, std::move(*lines));
    // Only the close knows whether the new file reached the disk and replaced the old one.
    if (FCLOSE(loadsave::listChannel) == -1) writeFailed();
}

void MENUCOPY_ON(fr::Form& form)
{
    if (nothingLoaded()) return;
    fr::setWaitPointer(form, true);
    fr::Control& list = list2();
    // No title is longer than its row, nor its half-width form longer than the title; plain
    // takes the half-width block too in the end.
    std::size_t bound = 0;
    forEachChosenRow(list, [&](int row) { bound += fr::rowView(list, row).size() + crLf.size(); });
    // Without memory for the text the clipboard keeps what it held.
    try {
        std::string plain;
        std::string half;
        const KascngTable halfWidth;
        plain.reserve(2 * bound);
        half.reserve(bound);
        forEachChosenRow(list, [&](int row) {
            // KASCNG leaves CR and LF as they are and looks at nothing after them: converting the
            // title alone and adding the line end gives the same line.
            const std::size_t titleStart = plain.size();
            rowTitle(plain, fr::rowView(list, row));
            KASCNG(half, std::string_view(plain).substr(titleStart), halfWidth);
            plain += crLf;
            half += crLf;
        });
        plain += half;
        std::string().swap(half);
        fr::setClipboardText(plain);
    } catch (const std::bad_alloc&) {
    }
    fr::setWaitPointer(form, false);
}
