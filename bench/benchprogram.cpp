/*
 * Starts the program on offscreen widgets, gives benchmarks short ways to its form and lists, and
 * plays the user with synthetic drops, queued dialog answers and recorded messages. One
 * ScriptedUser joins these: answerNextDialog adds to its paths, takeMessages empties its record,
 * and scriptPrompts connects or disconnects it without clearing either. startProgramOffscreen has
 * to run before anything that touches the form.
 */
#include "benchprogram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "procedures.h"
#include "startup.h"
#include "testaccess.h"

extern char** environ;

namespace {

fr::ScriptedUser user;

}  // namespace

void startProgramOffscreen(int& argc, char** argv)
{
    if (!fr::startRuntime(argc, argv)) std::exit(2);
    bindProgramProcedures();
    fr::loadMainForm();
    // Installed before startProgram, so that a prompt during the start is answered and does not
    // wait for a user.
    fr::installScriptedUser(&user);
    startProgram();
    settle();
    while (fr::eventWaiting()) fr::deliverEvent();  // what the start queued (the resize)
    settle();
}

fr::Form& mainForm()
{
    return fr::form("MAINFORM");
}

fr::Control& mainControl(const std::string& name)
{
    return fr::control(mainForm(), name);
}

QWidget* listViewport(const std::string& name)
{
    return fr::viewportOf(mainControl(name));
}

int rowHeight(fr::Control& list)
{
    return fr::rowRect(list, fr::topRow(list)).height();
}

bool dropFile(QWidget* target, const std::string& path)
{
    // sendEvent delivers before it returns, so the data and both events can live on the stack. The
    // drop is sent even after a refused drag; the result reports either refusal.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint at(target->width() / 2, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

void settle()
{
    // What one pass posts (the layout after a scroll bar came, say) is handled by the next.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void answerNextDialog(const std::string& path)
{
    user.paths.push_back(path);
}

void scriptPrompts(bool on)
{
    fr::installScriptedUser(on ? &user : nullptr);
}

std::vector<fr::Prompt> takeMessages()
{
    std::vector<fr::Prompt> messages;
    // File dialogs are left behind here and discarded by the clear below.
    for (fr::Prompt& p : user.shown)
        if (p.kind == fr::Prompt::Kind::Message) messages.push_back(std::move(p));
    user.shown.clear();
    return messages;
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Takes the first word of each line and skips the rest: "VmRSS: 51200 kB" gives 51200. Without
    // such a line the result is -1.
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

std::string runSelf(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{"/proc/self/exe"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, which must stay unchanged until the spawn.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The toolkit's start-up chatter would repeat once per child.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    // Reads until the child closes its end, which is why the parent closed its own write end
    // above. Waiting for the child first could hang, as a full pipe blocks its writing.
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}
