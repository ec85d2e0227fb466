#include "platform.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-protocol.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace fr {

namespace {

bool chosen = false;  // QT_QPA_PLATFORM is ours, not the user's

}  // namespace

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x)
        qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
    else
        return;
    chosen = true;
}

void reportPlatform()
{
    if (chosen) qunsetenv("QT_QPA_PLATFORM");
    if (onWayland())
        std::fputs(
            "korvane: Wayland で動いています。ウィンドウを画面の中央に置くことと"
            "「常に手前に表示」はコンポジターに任されます。\n",
            stderr);
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void unmapBeforeHiding(QWidget* window)
{
    if (!onWayland() || !window->isVisible()) return;
    // A surface without a buffer is off the screen; the toolkit destroys it when it hides the
    // window, right after.
    auto* surface = static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "surface", window->windowHandle()));
    if (surface == nullptr) return;
    wl_surface_attach(surface, nullptr, 0, 0);
    wl_surface_commit(surface);
}

}  // namespace fr
