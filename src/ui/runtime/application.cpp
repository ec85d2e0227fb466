// The application's start and end, and the internal error that ends it.
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QSocketNotifier>
#include <QTranslator>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "accessibility.h"
#include "fonts.h"
#include "keyboardfocus.h"
#include "platform.h"
#include "prompts.h"
#include "promptstandin.h"
#include "registry.h"
#include "sjis.h"

namespace fr {

namespace {

QApplication* application = nullptr;
bool ending = false;

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;  // offscreen, vnc and the like need no display
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Texts the toolkit's dialogs show that its own Japanese translation leaves out.
class MissingJapanese : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> texts[] = {
            {"Folder", "フォルダー"}, {"Drive", "ドライブ"}, {"Unknown", "不明"}};
        for (const auto& [english, japanese] : texts)
            if (std::strcmp(source, english) == 0) return QString::fromUtf8(japanese);
        return {};
    }
};

// The toolkit's dialogs speak the program's language whatever the system's: its translations, and
// the Japanese locale for the file types, dates and numbers they show.
void installTranslations()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* qtJapanese = new QTranslator(application);
    if (qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtJapanese);
    QCoreApplication::installTranslator(new MissingJapanese(application));
}

// Nothing is kept between runs. The toolkit's file dialog keeps its folder history, last folder and
// view in the user's configuration folder and offers them again; its settings go to a path that
// can hold no file (a device is no folder), so nothing is written there and nothing read back.
void storeNothing()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// Destroying the application object is the toolkit's own shutdown: on X11 it hands the clipboard
// the program owns to the desktop's clipboard manager (SAVE_TARGETS), so a copy outlives the
// program. Only then does the process end; a status past 128 is a signal's, which ends it.
// On Wayland there is nothing to hand over, and the toolkit's teardown of the connection can wait
// for ever on its event thread, which waits in wl_display_read_events for a reader that never
// reads (seen with Qt 6.4): there the windows are closed and the process ends, which closes the
// connection.
[[noreturn]] void shutDown(int status)
{
    ending = true;
    std::fflush(nullptr);
    // A message box lives on the stack of the code that asked; ending from inside one (a signal
    // or an internal error) must not delete it with the form that owns it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) != nullptr) window->setParent(nullptr);
    destroyForms();
    // The hand-over can wait seconds for a slow clipboard manager, with no window left on screen:
    // a start meanwhile is a new run, not a second instance.
    releaseInstanceLock();
    if (!onWayland()) {
        delete application;
        application = nullptr;
    }
    std::fflush(nullptr);
    if (status > 128) std::raise(status - 128);
    std::_Exit(status);
}

// The write end of the pipe through which a signal reaches the event loop.
int signalPipe = -1;

void signalArrived(int signal)
{
    const int savedErrno = errno;  // the code the signal interrupted may be about to read it
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &number, 1);
    errno = savedErrno;
}

// A logout, a closed terminal or Ctrl+C there ends the program as its close box does, wherever
// it waits (in its own loop, a form or a message box): with the toolkit's shutdown, so that the
// clipboard still goes to the desktop's clipboard manager. Then the signal ends the process, so
// that whoever sent it sees it ended by it.
void endOnSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalPipe = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, [reader = ends[0]] {
        unsigned char number = 0;
        if (::read(reader, &number, 1) != 1) return;
        std::signal(number, SIG_DFL);
        shutDown(128 + number);
    });
    struct sigaction action = {};
    action.sa_handler = signalArrived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool startRuntime(int& argc, char** argv)
{
    if (!hasDisplay()) {
        std::fprintf(
            stderr,
            "korvane: ウィンドウを開くディスプレイがありません (DISPLAY も WAYLAND_DISPLAY も"
            "未設定)。画面なしで動かすには xvfb-run korvane と起動してください。\n");
        return false;
    }
    choosePlatform();
    application = new QApplication(argc, argv);
    reportPlatform();
    QApplication::setApplicationName(QStringLiteral("korvane"));
    QApplication::setDesktopFileName(QStringLiteral("korvane"));
    // Read as the PNG it is: left to find its format, the reader loads every image plugin to ask
    // it first. The forms' windows show the application's icon.
    QImageReader icon(QStringLiteral(":/images/ploskar.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    installTranslations();
    storeNothing();
    chooseInstalledFaces();
    installAccessibleInterfaces();
    endOnSignals();
    followWindowSystemFocus();
    routeStrayKeys();
    return true;
}

bool runtimeIsEnding()
{
    return ending;
}

namespace {

Bytes errorCaption;

// A box on screen only where a user can see it: on a real display, or for one standing in for the
// user (the tests' scripted user).
bool userCanSeeBoxes()
{
    if (promptStandInSet()) return true;
    if (application == nullptr) return false;
    return QGuiApplication::platformName() == QLatin1String("xcb") || onWayland();
}

}  // namespace

void setErrorCaption(const Bytes& caption)
{
    errorCaption = caption;
}

void endProgram(int status)
{
    if (ending) std::_Exit(status);
    shutDown(status);
}

void fatal(const std::string& what, CallSite where)
{
    const std::string place =
        std::string(where.file) + ":" + std::to_string(where.line) + " (" + where.function + ")";
    std::fprintf(stderr, "korvane: internal error at %s: %s\n", place.c_str(), what.c_str());
    std::fflush(stderr);
    // An error while reporting or ending must not report itself again.
    static bool reporting = false;
    if (ending || reporting) std::_Exit(70);
    reporting = true;
    if (userCanSeeBoxes()) {
        const Bytes text = toSjis("プログラムの内部エラーのため終了します。") + "\r\n" +
                           toSjis(what) + "\r\n" + toSjis(place);
        showMessage(mainWindowIfLoaded(), errorCaption.empty() ? Bytes("korvane") : errorCaption,
                    text, Buttons::Ok, Icon::Stop);
    }
    shutDown(70);
}

}  // namespace fr
