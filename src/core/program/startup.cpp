/*
 * Turns away a second instance, or else prepares texts, tables, start values and pickers and
 * enters the main loop. The order matters: the picker rows use chrSpace and the window caption
 * uses appTitle, and forms and controls are looked up through the names that fillTables sets.
 */
#include "startup.h"

#include <string>

#include "formruntime.h"
#include "globals.h"
#include "mainloop.h"
#include "sjis.h"

namespace {

// The picker text for n: a blank, then two full-width characters (ideographic space or digits).
std::string pickerText(int n, char pad)
{
    std::string digits = std::to_string(n);
    // Two pads go in front and the last two characters stay: with '0', 7 becomes "007" and then
    // "07", and 10 becomes "0010" and then "10".
    digits = std::string(2, pad) + digits;
    digits = digits.substr(digits.size() - 2);
    std::string item = chrSpace;
    for (const char c : digits) {
        if (c == ' ') {
            item += "\x81\x40";
        } else {
            item += '\x82';
            // Full-width digits in Shift-JIS run on from 0x82 0x4F for 0, so 7 gives 0x82 0x56.
            item += static_cast<char>(0x4F + (c - '0'));
        }
    }
    return item;
}

void presetPickers()
{
    fr::Form& mainForm = fr::form(formNames[MAINFORM]);
    // Both pickers are filled from 0 upwards, so a row's index is its value.
    fr::setCurrentRow(fr::control(mainForm, controlNames[COMBO1]), 3);
    fr::setCurrentRow(fr::control(mainForm, controlNames[COMBO2]), 0);
}

}  // namespace

void setConstantTexts()
{
    appTitle = fr::toSjis("演奏時間 表示");
    fr::setErrorCaption(appTitle);
    aboutTitleText = fr::toSjis("演奏時間　表示ユーティリティ ");
    aboutNameText = fr::toSjis(" Divided（時間の長さ）");
    aboutVersionText = fr::toSjis("　　　 Ｖｅｒｓｉｏｎ １．０ 　　　　　　　");
    aboutAuthorText = fr::toSjis("［Korvane 1999/10］");
    aboutVersionDateText = std::string(24, ' ') + fr::toSjis("［Ver 1.0 1999/10］");
    chrSpace = std::string(1, ' ');
    chrEsc = std::string(1, '\x1b');
    crLf = "\r\n";
}

void startProgram()
{
    setConstantTexts();
    fillTables();
    SYSINIT();
}

void runStartSequence()
{
    if (fr::anotherInstanceRunning()) {
        // The name and title are literals because formNames and appTitle are not set until
        // startProgram runs.
        fr::Form& mainForm = fr::form("MAINFORM");
        fr::hideForm(mainForm);
        fr::messageBox(mainForm, fr::toSjis("演奏時間 表示"),
                       fr::toSjis("ソフトは既に実行されています。"), fr::Buttons::Ok,
                       fr::Icon::Stop);
        fr::endProgram(0);
    }
    startProgram();
    runMainLoop();
}

void SYSINIT()
{
    FLGINIT();
    GAMRESET();
}

void FLGINIT()
{
    // The rows must exist before MODFINI can choose among them.
    OBJFINI();
    MODFINI();
    focusReturnCountdown = focusReturnPasses;
    searchToleranceBelow = 10;
    searchToleranceAbove = 1;
}

void OBJFINI()
{
    fr::Form& mainForm = fr::form(formNames[MAINFORM]);
    fr::Control& minutes = fr::control(mainForm, controlNames[COMBO1]);
    fr::Control& seconds = fr::control(mainForm, controlNames[COMBO2]);
    for (int n = 0; n <= 10; ++n) fr::appendRow(minutes, pickerText(n, ' '));
    for (int n = 0; n <= 59; ++n) fr::appendRow(seconds, pickerText(n, '0'));
    presetPickers();
}

void MODFINI()
{
    presetPickers();
}
