// The GoogleTest fixture of the GUI tests: the program started afresh for every test on Qt's
// offscreen platform (see offscreen.h), with a scripted user answering its prompts.
#pragma once

#include <gtest/gtest.h>

#include <Qt>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formruntime.h"
#include "offscreen.h"
#include "scripteduser.h"

std::string sjis(std::string_view utf8);  // Shift-JIS bytes of a UTF-8 literal

using offscreen::loadedPath;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fr::Form& mainForm();
    fr::Control& control(const std::string& name);  // on MAINFORM
    void pass(int count = 1);  // passes of the main loop (an end request ends the process)
    void deliverAll();         // passes until no event waits
    void loadRows(const std::vector<std::string>& rows);  // LIST2 rows as a load leaves them
    std::vector<std::string> rowsOf(const std::string& list);
    std::vector<int> selectedRows(const std::string& list);
    void clickRow(const std::string& list, int row);  // a real mouse click on a shown row
    // A key pressed while the form window itself has the focus, as shortcuts are; then delivered.
    void pressOnWindow(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The key, pressed on the main window, opens the modal form; inside runs once the form is
    // shown and must close it.
    void openModalWith(int key, Qt::KeyboardModifiers modifiers, const std::string& form,
                       const std::function<void(fr::Form&)>& inside);
    // A real click on the MAINFORM button, then what it raised delivered.
    void pressButton(const std::string& button);
    // The one prompt shown was a message box with OK and this caption, text and icon.
    void expectOnlyMessage(const char* text, fr::Icon icon);
    void expectOnlyMessage(const std::string& caption, const char* text, fr::Icon icon);
    // The one prompt shown was a file dialog of that kind; given a caption, also with it, that
    // proposed name or type label, and the text files' filter.
    void expectOnlyDialog(fr::Prompt::Kind kind);
    void expectOnlyDialog(fr::Prompt::Kind kind, const char* caption, const char* text);
    std::string writeFile(const std::string& name,
                          std::string_view bytes);  // in a fresh temp folder

    fr::ScriptedUser user;
    std::string folder;
};
