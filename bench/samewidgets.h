// The start's floor: a plain Qt Widgets window with what the program's main window shows at start
// (title, icon, menu, buttons, lists, pickers, the colon between them, the same fonts and Japanese
// texts) and nothing of the program's code.
#pragma once

class QMainWindow;

QMainWindow* makeSameWidgetsWindow();  // shown, centred on the screen
