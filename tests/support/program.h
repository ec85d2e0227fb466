// The program on Qt's offscreen platform, started as it starts for a user (without the
// single-instance lock and the endless loop), with a scripted user answering its prompts.
#pragma once

#include <gtest/gtest.h>

#include <Qt>

#include <string>
#include <string_view>
#include <vector>

#include "formruntime.h"

std::string sjis(std::string_view utf8);  // Shift-JIS bytes of a UTF-8 literal

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fr::Form& mainForm();
    fr::Control& control(const std::string& name);  // on MAINFORM
    void pass(int count = 1);  // passes of the main loop (an end request ends the process)
    void deliverAll();         // passes until no event waits
    void loadRows(const std::vector<std::string>& rows);  // LIST2 rows as a load leaves them
    void clickRow(const std::string& list, int row);      // a real mouse click on a shown row
    // A key pressed while the form window itself has the focus, as shortcuts are; then delivered.
    void pressOnWindow(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The one prompt shown was a message box with caption appTitle, OK and this text and icon.
    void expectOnlyMessage(const char* text, fr::Icon icon);
    std::string writeFile(const std::string& name,
                          std::string_view bytes);  // in a fresh temp folder

    fr::ScriptedUser user;
    std::string folder;
};
