#include "about.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "globals.h"
#include "sjis.h"

namespace {

constexpr int aboutWidth = 390;
constexpr int aboutHeight = 200;
// The sunken frame's edges: from the left, the top and the right, and from the bottom, where the
// OK button stands below it.
constexpr int frameLeft = 20;
constexpr int frameTop = 10;
constexpr int frameRightInset = 20;
constexpr int frameBottomInset = 70;

// The About lines are laid out for characters 20 and 12 pixels high: taken as points they would
// run past the right edge of the form and under the OK button. The form font is given in points
// at 96 dots per inch, where 15 and 9 points are exactly 20 and 12 pixels.
constexpr int pointsForPixels(int pixels)
{
    return pixels * 72 / 96;
}
constexpr int largeText = pointsForPixels(20);
constexpr int smallText = pointsForPixels(12);

}  // namespace

void MENUVER_ON(fr::Form&)
{
    fr::openModal(formNames[FORM9]);
}

void FORM9_START(fr::Form& form)
{
    const fr::FontSpec kept = fr::formFont(form);
    fr::setOuterSize(form, aboutWidth, aboutHeight);
    const int width = fr::outerWidth(form);
    const int height = fr::outerHeight(form);
    centreOnScreen(form, width, height);
    fr::moveControl(fr::control(form, controlNames[BUTTON6]), 155, 140);

    fr::setBackColour(form, {192, 192, 192});
    fr::clearDrawing(form);
    // A sunken frame: dark on the top and left, light on the right and bottom.
    const int right = width - 1 - frameRightInset;
    const int bottom = height - 1 - frameBottomInset;
    fr::setDrawColour(form, {64, 64, 64});
    fr::drawLine(form, frameLeft, frameTop, frameLeft, bottom);
    fr::drawLine(form, frameLeft, frameTop, right, frameTop);
    fr::setDrawColour(form, {240, 240, 240});
    fr::drawLine(form, right, frameTop, right, bottom);
    fr::drawLine(form, frameLeft, bottom, right, bottom);
    fr::paintBitmap(form, "PLOSKAR", 30, 50, 40, 40);

    fr::FontSpec font = kept;
    font.face = "ＭＳ ゴシック";
    font.points = largeText;
    fr::setFormFont(form, font);
    fr::setTextColour(form, {0, 0, 0});
    fr::printAtCell(form, 8, 1, aboutTitleText);
    fr::setTextColour(form, {0, 0, 128});
    fr::printAtCell(form, 8, 2, aboutNameText);
    font.points = smallText;
    fr::setFormFont(form, font);
    fr::setTextColour(form, {128, 0, 128});
    fr::printAtCell(form, 17, 6, aboutVersionText);
    fr::setTextColour(form, {0, 0, 0});
    fr::printAtCell(form, 17, 8, aboutAuthorText);
    fr::printAtCell(form, 17, 9, aboutVersionDateText);
    fr::showForm(form);
    fr::setFormFont(form, kept);
}

void FORM9_END(fr::Form&) {}

void BUTTON6_ON(fr::Form& form)
{
    fr::closeModal(form, 0);
}

void MENUTPIC_ON(fr::Form& form)
{
    fr::messageBox(form, fr::toSjis("ＨＥＬＰ表示"),
                   fr::toSjis("残念ながらＨＥＬＰはありません。あしからず！") + crLf +
                       fr::toSjis("詳しくはＲＥＡＤＭＥファイルを御覧下さい。") + crLf +
                       fr::toSjis("わからない場合は作者にお尋ね下さい。"),
                   fr::Buttons::Ok, fr::Icon::Information);
}

// There is no system help viewer here to explain itself; the README that ships with the program
// takes its place. It is found beside the running program (<prefix>/bin/korvane,
// <prefix>/share/doc/korvane/README.md) or, for the program in its build folder, in its source
// tree. Where none is found, or the desktop's viewer cannot be started, a message says so.
void MENUHHLP_ON(fr::Form& form)
{
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    std::vector<std::filesystem::path> places;
    if (!failed) {
        places.push_back((program.parent_path() / KORVANE_README_FROM_BINDIR).lexically_normal());
        if (std::filesystem::equivalent(program.parent_path(), KORVANE_BUILD_DIR, failed))
            places.emplace_back(KORVANE_SOURCE_README);
    }
    for (const std::filesystem::path& readme : places) {
        if (!std::filesystem::is_regular_file(readme, failed)) continue;
        if (!fr::openDocument(readme.string()))
            fr::messageBox(form, appTitle,
                           fr::toSjis("README を開くデスクトップのビューアー (xdg-open) を"
                                      "起動できません。") +
                               crLf + fr::toSjis(readme.string()),
                           fr::Buttons::Ok, fr::Icon::Stop);
        return;
    }
    std::string text = fr::toSjis("README が見つかりません。探した場所:");
    for (const std::filesystem::path& readme : places) text += crLf + fr::toSjis(readme.string());
    if (places.empty()) text += crLf + fr::toSjis("(実行中のプログラムの場所がわかりません)");
    fr::messageBox(form, appTitle, text, fr::Buttons::Ok, fr::Icon::Stop);
}
