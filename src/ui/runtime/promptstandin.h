// Someone who answers the program's prompts in the user's place. While one stands in, message boxes
// and file dialogs are not shown: each is put to the stand-in, and what it answers is the user's
// answer. The tests' scripted user is one; the program itself sets none.
#pragma once

#include <functional>
#include <string>

#include "formruntime.h"

namespace fr {

class PromptStandIn {
public:
    virtual ~PromptStandIn() = default;
    virtual Answer answerMessage(const Bytes& caption, const Bytes& text, Buttons buttons,
                                 Icon icon) = 0;
    // As openFileDialog and saveFileDialog return it: a full path, or the character 27.
    virtual std::string chooseFile(const FileDialog& dialog, bool saving) = 0;
    // What to do inside the modal form about to run, once it is shown; nothing when empty.
    virtual std::function<void()> takeModalAction() = 0;
};

void setPromptStandIn(PromptStandIn* standIn);  // nullptr: real prompts again
bool promptStandInSet();

}  // namespace fr
