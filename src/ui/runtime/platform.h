// Which windowing system the program runs on. A Wayland client can neither place its window nor
// keep it above others, which the program does at start and with 常に手前に表示; so where an X
// display is reachable (XWayland, say) and the user has named no platform, the program runs on X.
#pragma once

class QWidget;

namespace fr {

// Before the application object exists: X where DISPLAY is set (Wayland after it, should X not
// answer), Wayland where only WAYLAND_DISPLAY is; nothing when QT_QPA_PLATFORM is set.
void choosePlatform();
// Once the application object exists: takes the choice back out of the environment, so that what
// the program starts chooses for itself, and on Wayland says once on stderr what is left to the
// compositor.
void reportPlatform();
// Whether the program runs on Wayland (once the application object exists).
bool onWayland();
// Just before the program hides a window of its own: on Wayland, takes it off the screen at once.
// Weston fades out a window that goes while still on the screen and gives the keys to the window
// under it only when the fade is over, about a second later; keys typed meanwhile reach no window.
void unmapBeforeHiding(QWidget* window);

}  // namespace fr
