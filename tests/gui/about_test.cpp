// The About form as drawn, and the two help commands.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "program.h"
#include "sjis.h"
#include "testaccess.h"

namespace {

constexpr fr::Rgb grey{192, 192, 192};
constexpr fr::Rgb dark{64, 64, 64};
constexpr fr::Rgb light{240, 240, 240};
constexpr fr::Rgb black{0, 0, 0};
constexpr fr::Rgb navy{0, 0, 128};
constexpr fr::Rgb purple{128, 0, 128};

// The frame the form draws for its 390 x 200 size.
constexpr int frameLeft = 20, frameTop = 10, frameRight = 369, frameBottom = 129;

std::vector<fr::Rgb> drawing(fr::Form& form)
{
    std::vector<fr::Rgb> pixels;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 390; ++x) pixels.push_back(fr::drawnPixel(form, x, y));
    return pixels;
}

}  // namespace

class AboutTest : public ProgramTest {
protected:
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        fr::processWindowMessages();
        pressOnWindow(key, modifiers);
    }

    // Ctrl+Z opens the form; `inside` runs once it is shown and must close it.
    void openWith(const std::function<void(fr::Form&)>& inside)
    {
        openModalWith(Qt::Key_Z, Qt::ControlModifier, "FORM9", inside);
    }
};

TEST_F(AboutTest, OpensCentredAtItsOwnSizeWithButtonMoved)
{
    openWith([this](fr::Form& form) {
        EXPECT_TRUE(fr::widgetOf(form)->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), fr::widgetOf(form));
        EXPECT_EQ(fr::outerWidth(form), 390);
        EXPECT_EQ(fr::outerHeight(form), 200);
        EXPECT_EQ(fr::formLeft(form), std::lround((fr::screenWidth() - 390) / 2.0));
        EXPECT_EQ(fr::formTop(form), std::lround((fr::screenHeight() - 200) / 2.0));
        fr::Control& ok = fr::control(form, "BUTTON6");
        EXPECT_EQ(fr::controlLeft(ok), 155);
        EXPECT_EQ(fr::controlTop(ok), 140);
        EXPECT_EQ(fr::text(ok), sjis("ＯＫ"));
        // The main window takes no keys meanwhile.
        QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), Qt::Key_F8);
        fr::processWindowMessages();
        EXPECT_FALSE(fr::eventWaiting());
        QTest::mouseClick(fr::widgetOf(ok), Qt::LeftButton);
    });
}

TEST_F(AboutTest, DrawsSunkenFramePictureAndColouredLinesInsideTheFrame)
{
    openWith([](fr::Form& form) {
        // Dark on the left and top, light on the right and bottom; the light lines own the corners
        // they reach.
        std::string wrong;
        const auto edge = [&](int x, int y, fr::Rgb want) {
            if (wrong.empty() && fr::drawnPixel(form, x, y) != want)
                wrong = "pixel " + std::to_string(x) + ", " + std::to_string(y);
        };
        for (int y = frameTop; y < frameBottom; ++y) {
            edge(frameLeft, y, dark);
            edge(frameRight, y, light);
        }
        for (int x = frameLeft; x < frameRight; ++x) edge(x, frameTop, dark);
        for (int x = frameLeft; x <= frameRight; ++x) edge(x, frameBottom, light);
        edge(frameRight, frameTop, light);
        EXPECT_EQ(wrong, "") << "the frame is wrong at the first such pixel";

        // The picture fills 40 x 40 pixels from (30, 50): its navy corners, grey just outside.
        EXPECT_EQ(fr::drawnPixel(form, 30, 50), navy);
        EXPECT_EQ(fr::drawnPixel(form, 69, 89), navy);
        EXPECT_EQ(fr::drawnPixel(form, 29, 70), grey);
        EXPECT_EQ(fr::drawnPixel(form, 70, 70), grey);
        EXPECT_EQ(fr::drawnPixel(form, 50, 49), grey);
        EXPECT_EQ(fr::drawnPixel(form, 50, 90), grey);

        // Nothing is drawn outside the frame; inside it, right of the picture, the lines appear
        // top to bottom: the black title, the navy name, the purple version, the black author.
        std::vector<int> blackRows, navyRows, purpleRows;
        std::string outside;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 390; ++x) {
                const fr::Rgb p = fr::drawnPixel(form, x, y);
                const bool inFrame =
                    x >= frameLeft && x <= frameRight && y >= frameTop && y <= frameBottom;
                if (!inFrame) {
                    if (p != grey && outside.empty())
                        outside = std::to_string(x) + ", " + std::to_string(y);
                    continue;
                }
                if (x <= 75 || x >= frameRight || y <= frameTop || y >= frameBottom) continue;
                if (p == black) blackRows.push_back(y);
                if (p == navy) navyRows.push_back(y);
                if (p == purple) purpleRows.push_back(y);
            }
        }
        EXPECT_EQ(outside, "") << "drawn outside the frame, first at this pixel";
        ASSERT_FALSE(blackRows.empty());
        ASSERT_FALSE(navyRows.empty());
        ASSERT_FALSE(purpleRows.empty());
        EXPECT_LT(blackRows.front(), navyRows.front());
        EXPECT_LT(navyRows.back(), purpleRows.front());
        EXPECT_LT(purpleRows.back(), blackRows.back());
        fr::widgetOf(form)->close();
    });
}

TEST_F(AboutTest, OpenedTwiceLooksTheSame)
{
    std::vector<fr::Rgb> first;
    openWith([&first](fr::Form& form) {
        first = drawing(form);
        fr::widgetOf(form)->close();
    });
    openWith([&first](fr::Form& form) {
        EXPECT_EQ(fr::outerWidth(form), 390);
        EXPECT_EQ(fr::outerHeight(form), 200);
        EXPECT_TRUE(drawing(form) == first);
        QTest::mouseClick(fr::widgetOf(fr::control(form, "BUTTON6")), Qt::LeftButton);
    });
}

TEST_F(AboutTest, HelpFileCommandAnswersThereIsNone)
{
    press(Qt::Key_F1);
    expectOnlyMessage(sjis("ＨＥＬＰ表示"),
                      "残念ながらＨＥＬＰはありません。あしからず！\r\n"
                      "詳しくはＲＥＡＤＭＥファイルを御覧下さい。\r\n"
                      "わからない場合は作者にお尋ね下さい。",
                      fr::Icon::Information);
}

// The tests run outside the build folder's program and with no README installed beside them.
TEST_F(AboutTest, HelpOnHelpWithoutAReadmeSaysWhereItLooked)
{
    press(Qt::Key_F1, Qt::ControlModifier);
    ASSERT_EQ(user.shown.size(), 1u);
    const fr::Prompt& said = user.shown.front();
    EXPECT_EQ(said.kind, fr::Prompt::Kind::Message);
    EXPECT_EQ(said.caption, appTitle);
    EXPECT_EQ(said.icon, fr::Icon::Stop);
    const std::string text = fr::fromSjis(said.text);
    EXPECT_EQ(text.rfind("README が見つかりません。", 0), 0u) << text;
    EXPECT_NE(text.find("/share/doc/korvane/README.md"), std::string::npos) << text;
    // The window still answers its commands afterwards.
    press(Qt::Key_F1);
    EXPECT_EQ(user.shown.size(), 2u);
}
