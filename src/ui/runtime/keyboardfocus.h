// Inside the form runtime: where the keys go after a dialog, and the keys a screen-reader user
// presses in the controls.
#pragma once

class QWidget;

namespace fr {

class Form;

// Notes keys pressed in the control while an assistive technology is connected.
void watchAssistedKeys(QWidget* control);
// Installed once at the start: the widgets take the keys where the window system gives them.
void followWindowSystemFocus();
// Installed once at the start: keys typed while an event waits go on once its procedure has run
// or has opened a window that has the keys, and keys typed while a menu closes go where the keys
// are now.
void routeStrayKeys();
// After an event was delivered: the keys typed meanwhile go on, at the next window messages.
void keysTypedAheadMayGoOn();
// After a dialog, a message box or a modal form over the form has closed: the keys go to the
// form window itself, where its shortcuts act.
void giveKeysBack(Form& owner);

}  // namespace fr
