// The application's start and end, and the internal error that ends it.
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "prompts.h"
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

void installTranslations()
{
    auto* qtJapanese = new QTranslator(application);
    if (qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtJapanese);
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
    return true;
}

bool runtimeIsEnding()
{
    return ending;
}

namespace {

Bytes errorCaption;

// Destroying the application object is the toolkit's own shutdown: on X11 it hands the clipboard
// the program owns to the desktop's clipboard manager (SAVE_TARGETS), so a copy outlives the
// program. Only then does the process end.
[[noreturn]] void shutDown(int status)
{
    ending = true;
    std::fflush(nullptr);
    destroyForms();
    delete application;
    application = nullptr;
    std::fflush(nullptr);
    std::_Exit(status);
}

// A box on screen only where a user can see it: on a real display, or for the scripted user.
bool userCanSeeBoxes()
{
    if (scriptedUserInstalled()) return true;
    if (application == nullptr) return false;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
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
