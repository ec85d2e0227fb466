/*
 * Builds and shows one fixed window from stock Qt widgets. A menu bar sits above a white client
 * area, whose buttons, lists, pickers and colon are placed by pixel coordinates without a layout.
 * Fonts, menus and colours go through three small helpers. An application object must exist first.
 * The caller owns the returned window, and deleting it deletes the widgets inside.
 */
#include "samewidgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

// The installed faces, at the pixel sizes the program's point sizes give at 96 dots per inch.
QFont face(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    // A size in pixels does not change with the screen's resolution, as one in points would.
    font.setPixelSize(pixels);
    return font;
}

// A null item becomes a separator. Text after a tab is drawn in the shortcut column but makes no
// working shortcut.
void addMenu(QMenuBar* bar, const char* title, std::initializer_list<const char*> items)
{
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    for (const char* item : items) {
        if (item == nullptr)
            menu->addSeparator();
        else
            menu->addAction(QString::fromUtf8(item));
    }
}

// Text is set in three roles because labels, lists and buttons each draw with a different one. A
// null back leaves the background as it was.
void setColours(QWidget* w, const QColor& text, const QColor* back)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    if (back != nullptr) {
        pal.setColor(QPalette::Window, *back);
        pal.setColor(QPalette::Base, *back);
    }
    w->setPalette(pal);
}

}  // namespace

QMainWindow* makeSameWidgetsWindow()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor darkBlue(0, 0, 128);

    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("演奏時間 表示"));
    QImageReader icon(QStringLiteral(":/floor/ploskar.png"), "png");
    icon.setAutoDetectImageFormat(false);  // else every image plugin is loaded to be asked
    window->setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    window->setFont(face("IPAGothic", 24));

    QMenuBar* bar = window->menuBar();
    bar->setFont(face("IPAPGothic", 12));
    addMenu(bar, "ﾌｧｲﾙ(&F)", {"読み込み(&L)\tF4", "書き込み(&S)\tF5", nullptr, "終了(&X)\tCtrl+Q"});
    addMenu(bar, "編集(&E)", {"コピー(&C)\tCtrl+C"});
    addMenu(bar, "表示(&V)", {"常に手前に表示(&A)"});
    addMenu(bar, "ｵﾌﾟｼｮﾝ(&O)", {"検索範囲の設定(&Q)\tF8"});
    addMenu(bar, "ﾍﾙﾌﾟ(&H)",
            {"ﾍﾙﾌﾟﾌｧｲﾙを開く(&C)\tF1", "ﾍﾙﾌﾟの使い方(&H)\tCtrl+F1", nullptr,
             "ﾊﾞｰｼﾞｮﾝ情報(&A)\tCtrl+Z"});

    auto* client = new QWidget(window);
    // A plain child widget does not fill its own background, so without this the white set below
    // would not show.
    client->setAutoFillBackground(true);
    setColours(client, black, &white);
    window->setCentralWidget(client);

    const struct {
        const char* caption;
        int left;
    } buttons[] = {{"時間", 16}, {"検索", 232}, {"終了", 320}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), client);
        button->setAutoDefault(false);
        button->setGeometry(b.left, 8, 56, 32);
        button->setFont(face("IPAPGothic", 13));
        setColours(button, black, nullptr);
    }
    // The lists get no model and stay empty, as at a start without a file.
    for (const QRect& r : {QRect(16, 48, 72, 240), QRect(104, 48, 272, 240)}) {
        auto* list = new QListView(client);
        list->setGeometry(r);
        list->setFont(face("IPAPGothic", 17));
        setColours(list, darkBlue, &white);
    }
    const QString digits = QStringLiteral("０１２３４５６７８９");
    for (const int left : {104, 176}) {
        auto* picker = new QComboBox(client);
        picker->setGeometry(left, 16, 48, 24);
        picker->setFont(face("IPAPGothic", 13));
        picker->setMaxVisibleItems(6);
        // Twelve pixels for the drop-down part leave 36 of the picker's 48 for its frame and text.
        picker->setStyleSheet(QStringLiteral(
            "QComboBox { padding: 0px 0px 0px 2px; } QComboBox::drop-down { width: 12px; }"));
        setColours(picker, black, &white);
        const bool minutes = left == 104;
        // The left picker runs from 0 to 10, the right one from 0 to 59.
        for (int n = 0; n <= (minutes ? 10 : 59); ++n) {
            const QChar tens = n >= 10 ? digits[n / 10] : minutes ? QChar(0x3000) : digits[0];
            picker->addItem(QStringLiteral(" ") + tens + digits[n % 10]);
        }
        // The items start at 0, so an index equals its number and the pickers open at 3 and 0.
        picker->setCurrentIndex(minutes ? 3 : 0);
    }
    auto* colon = new QLabel(QStringLiteral("："), client);
    colon->setFont(face("IPAGothic", 24));
    colon->move(154, 16);
    // No layout sizes the label, so it must be fitted to its text here.
    colon->adjustSize();

    window->resize(400, 350);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Needs the final size, so it follows resize: 400 by 350 has its centre at (199, 174), and a
    // screen area of 800 by 600 at (399, 299), which puts the window at (200, 125).
    window->move(screen.center() - window->rect().center());
    window->show();
    return window;
}
