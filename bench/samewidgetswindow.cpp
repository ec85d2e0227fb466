// The start's floor as a program of its own, for starting it beside the real binary: the same
// main window as the program shows at start, built with plain Qt, shown until the process is ended.
#include <QApplication>
#include <QMainWindow>

#include "samewidgets.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow* window = makeSameWidgetsWindow();
    const int status = application.exec();
    delete window;
    return status;
}
