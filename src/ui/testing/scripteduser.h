// A scripted user for the modal prompts, in tests and benchmarks. While one is installed, message
// boxes and file dialogs are not shown: each takes the next answer and records what would have been
// shown. The widgets themselves stay real.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formruntime.h"

namespace fr {

struct Prompt {
    enum class Kind { Message, OpenFile, SaveFile } kind;
    Bytes caption;  // message caption or dialog title
    Bytes text;     // message text or default file name
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::Information;
    Bytes filter;
};
struct ScriptedUser {
    std::vector<Answer> answers;         // for message boxes, in order; Ok when exhausted
    std::vector<std::string> paths;      // for file dialogs, in order; cancel when exhausted
    std::vector<Prompt> shown;           // what the program asked, in order
    std::function<void()> onModalShown;  // runs inside a modal form's loop once it is shown
    std::function<void(const Prompt&)> onPrompt;  // runs as each prompt is recorded
};
void installScriptedUser(ScriptedUser* user);  // nullptr: real prompts again

}  // namespace fr
