#include "scripteduser.h"

#include <optional>
#include <utility>

#include "promptstandin.h"

namespace fr {

namespace {

// Stands in for the user with the script: takes its answers in order and records every prompt.
class ScriptStandIn final : public PromptStandIn {
public:
    explicit ScriptStandIn(ScriptedUser& user) : user_(user) {}

    Answer answerMessage(const Bytes& caption, const Bytes& text, Buttons buttons,
                         Icon icon) override
    {
        // Recorded before the queue is looked at, so an onPrompt callback can still supply the
        // answer to this very prompt.
        record({Prompt::Kind::Message, caption, text, buttons, icon, {}});
        if (user_.answers.empty()) return Answer::Ok;
        const Answer answer = user_.answers.front();
        user_.answers.erase(user_.answers.begin());
        return answer;
    }

    std::string chooseFile(const FileDialog& dialog, bool saving) override
    {
        record({saving ? Prompt::Kind::SaveFile : Prompt::Kind::OpenFile, dialog.title,
                dialog.defaultName, Buttons::Ok, Icon::Information, dialog.filter});
        if (user_.paths.empty()) return std::string(1, '\x1b');
        std::string path = std::move(user_.paths.front());
        user_.paths.erase(user_.paths.begin());
        return path;
    }

    std::function<void()> takeModalAction() override
    {
        // Emptied as it is handed over, so the action serves one modal form and a form opened from
        // inside it finds none.
        return std::exchange(user_.onModalShown, nullptr);
    }

private:
    void record(Prompt prompt)
    {
        user_.shown.push_back(std::move(prompt));
        if (user_.onPrompt) user_.onPrompt(user_.shown.back());
    }

    // Borrowed, not copied: the script must outlive its installation.
    ScriptedUser& user_;
};

}  // namespace

void installScriptedUser(ScriptedUser* user)
{
    static std::optional<ScriptStandIn> standIn;
    setPromptStandIn(nullptr);
    standIn.reset();
    if (user == nullptr) return;
    standIn.emplace(*user);
    setPromptStandIn(&*standIn);
}

}  // namespace fr
