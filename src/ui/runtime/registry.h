// Inside the form runtime: the loaded forms, for the application's end and its error box.
#pragma once

class QWidget;

namespace fr {

void destroyForms();            // every window, modal forms first
QWidget* mainWindowIfLoaded();  // MAINFORM's window, or nullptr before it is built

}  // namespace fr
