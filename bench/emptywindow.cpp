// The smallest Qt window program, for comparing the start of the real binary with: one empty
// main window of the program's size, shown until the process is ended.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("korvane-bench-empty"));
    window.resize(400, 350);
    window.show();
    return application.exec();
}
