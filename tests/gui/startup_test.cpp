// Start-up: pickers, start values, the window as first shown.
#include <QFontInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "globals.h"
#include "program.h"
#include "testaccess.h"

// Checks the state the program is in once it has started: picker rows, global start values, window
// geometry and drawing, focus, fonts and constant tables. The tests make no start call of their
// own; they rely on ProgramTest having run the start sequence, then read controls by name through
// control() and the globals directly. One test sends input, a shortcut, because that shows where
// the keys go.
class StartupTest : public ProgramTest {};

TEST_F(StartupTest, StartSequenceFillsPickersAndStartValues)
{
    fr::Control& minutes = control("COMBO1");
    fr::Control& seconds = control("COMBO2");
    ASSERT_EQ(fr::rowCount(minutes), 11);
    ASSERT_EQ(fr::rowCount(seconds), 60);
    // Row number and value agree in both pickers, so the start choice is 3:00.
    EXPECT_EQ(fr::currentRow(minutes), 3);
    EXPECT_EQ(fr::currentRow(seconds), 0);
    EXPECT_EQ(fr::rowText(minutes, 3), std::string("\x20\x81\x40\x82\x52"));
    EXPECT_EQ(fr::rowText(minutes, 10), std::string("\x20\x82\x50\x82\x4F"));
    EXPECT_EQ(fr::rowText(seconds, 5), std::string("\x20\x82\x4F\x82\x54"));
    EXPECT_EQ(fr::rowText(seconds, 59), std::string("\x20\x82\x54\x82\x58"));
    // For the start choice of 3:00 these give a search window from 180 - 10 = 170 to 180 + 1 = 181
    // seconds.
    EXPECT_EQ(searchToleranceBelow, 10);
    EXPECT_EQ(searchToleranceAbove, 1);
    EXPECT_EQ(focusReturnCountdown, 500);
    EXPECT_EQ(alwaysOnTop, 0);
    EXPECT_TRUE(listFilePath.empty());
    EXPECT_EQ(appTitle, sjis("演奏時間 表示"));
}

TEST_F(StartupTest, WindowIsShownCentredWithColon)
{
    fr::Form& form = mainForm();
    EXPECT_TRUE(fr::widgetOf(form)->isVisible());
    EXPECT_EQ(fr::outerWidth(form), 400);
    EXPECT_EQ(fr::outerHeight(form), 350);
    EXPECT_EQ(fr::caption(form), sjis("演奏時間 表示"));
    // Centred, halves going to the even neighbour.
    EXPECT_EQ(fr::formLeft(form), std::nearbyint((fr::screenWidth() - 400) / 2.0));
    // nearbyint takes a half to the even number in the default rounding mode: a screen 601 high
    // gives 125.5 and so 126, one 603 high gives 126.5 and also 126.
    EXPECT_EQ(fr::formTop(form), std::nearbyint((fr::screenHeight() - 350) / 2.0));

    // The black colon (a full-width character of the form's 24-pixel font) stands 50 pixels right
    // of the minutes picker's left edge, level with its top, and nothing else is drawn on the form.
    fr::Control& minutes = control("COMBO1");
    const int colonLeft = fr::controlLeft(minutes) + 50;
    const int colonTop = fr::controlTop(minutes);
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Exact black counts; grey pixels of a smoothed glyph edge are passed over and fall in
            // neither sum.
            if (fr::drawnPixel(form, x, y) != fr::Rgb{0, 0, 0}) continue;
            const bool near =
                x >= colonLeft && x < colonLeft + 24 && y >= colonTop && y < colonTop + 32;
            ++(near ? inside : outside);
        }
    EXPECT_GT(inside, 4);
    EXPECT_EQ(outside, 0);
}

TEST_F(StartupTest, TheWindowItselfHasTheKeysFromTheStart)
{
    // Not the first button: a shortcut typed as soon as the window shows acts at once.
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
    bool opened = false;
    // Must be in place before the key goes out: it notes that a modal form came up and closes
    // FORM9 at once, so the test does not wait for a user.
    user.onModalShown = [&] {
        opened = true;
        fr::closeModal(fr::form("FORM9"), 0);
    };
    QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    deliverAll();
    EXPECT_TRUE(opened);
}

TEST_F(StartupTest, FormsShowTheInstalledFacesOfTheirFontsAndTheIcon)
{
    // QFontInfo tells the face really in use, while QFont::family() would just repeat the one
    // asked for.
    const auto face = [](QWidget* w) { return QFontInfo(w->font()).family().toStdString(); };
    EXPECT_EQ(face(fr::widgetOf(control("BUTTON1"))), "IPAPGothic");  // ＭＳ Ｐゴシック
    EXPECT_EQ(face(fr::widgetOf(control("LIST2"))), "IPAPGothic");
    EXPECT_EQ(face(static_cast<QMainWindow*>(fr::widgetOf(mainForm()))->menuBar()), "IPAPGothic");
    EXPECT_EQ(face(fr::widgetOf(mainForm())), "IPAGothic");                        // FixedSys
    // At 96 dots per inch 13 points are 13 * 96 / 72 = 17.3 pixels.
    EXPECT_EQ(QFontInfo(fr::widgetOf(control("LIST2"))->font()).pixelSize(), 17);  // 13 points
    EXPECT_FALSE(fr::widgetOf(mainForm())->windowIcon().isNull());
}

TEST_F(StartupTest, FixedTablesHoldTheirContents)
{
    EXPECT_EQ(controlNames[BUTTON1], "BUTTON1");
    EXPECT_EQ(controlNames[BUTTON6], "BUTTON6");
    EXPECT_EQ(controlNames[MENUTOPMST], "MENUTOPMST");
    EXPECT_EQ(controlNames[MENUVER], "MENUVER");
    EXPECT_EQ(formNames[FORM2], "FORM2");
    EXPECT_EQ(formNames[FORMMENU], "FORMMENU");
    EXPECT_EQ(controlNames.size(), 32u);
    EXPECT_EQ(formNames.size(), 4u);
    const std::pair<int, const char*> kana[] = {
        {0, "ｧ"},  {11, "ｶﾞ"}, {48, "ﾊﾟ"}, {77, "ﾜ"},  {78, "ﾜ"}, {79, "ｲ"},
        {80, "ｴ"}, {81, "ｦ"},  {82, "ﾝ"},  {83, "ｳﾞ"}, {84, "ｶ"}, {85, "ｹ"},
    };
    for (const auto& [index, text] : kana) EXPECT_EQ(halfWidthKana[index], sjis(text)) << index;
    for (const auto& entry : halfWidthKana) {
        // An empty entry would pass the byte loop below without a single check.
        ASSERT_FALSE(entry.empty());
        // The cast matters where char is signed: 0xB1 would read as -79 and fall below 0xA1.
        for (const char c : entry)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0xA1 &&
                        static_cast<unsigned char>(c) <= 0xDF);
    }
    EXPECT_EQ(aboutVersionDateText, std::string(24, ' ') + sjis("［Ver 1.0 1999/10］"));
    EXPECT_EQ(aboutAuthorText, sjis("［Korvane 1999/10］"));
    EXPECT_EQ(chrEsc, "\x1b");
    EXPECT_EQ(crLf, "\r\n");
}
