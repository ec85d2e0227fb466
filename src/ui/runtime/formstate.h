// Inside the form runtime: the objects behind the names Form and Control.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formdefs.h"
#include "formruntime.h"

class QAction;
class QWidget;

namespace fr {

class FormWindow;
class FormClient;

class Control {
public:
    const defs::ControlDef* def = nullptr;
    Form* owner = nullptr;
    QWidget* widget = nullptr;
    std::vector<Bytes> items;    // drop-down rows as appended (the list keeps its own)
    bool settingScroll = false;  // a change made by the program raises no CHANGE
};

class Form {
public:
    const defs::FormDef* def = nullptr;
    FormWindow* window = nullptr;
    FormClient* client = nullptr;
    std::map<std::string, std::unique_ptr<Control>> controls;
    std::map<std::string, QAction*> menuItems;
    std::map<std::string, bool> menuChecks;

    // Drawing state and the kept image the client paints from.
    QImage backing;
    QRect drawn;  // what has been drawn since the image was last cleared; the rest is empty
    // The texts and pictures drawn since, for assistive technology, which sees no pixels.
    struct Painted {
        QRect area;    // client coordinates
        QString text;  // a picture's description for a picture
        bool picture = false;
    };
    std::vector<Painted> painted;
    QColor backColour{Qt::white};
    QColor drawColour{Qt::black};
    QColor textColour{Qt::black};
    FontSpec font;

    // 常に手前に表示 as chosen on Wayland, where stacking is the compositor's and the window
    // keeps its flags.
    bool topmostOnWayland = false;

    // Modal run.
    bool modalOpen = false;
    int modalResult = 0;

    // The outer size the program asked for before the window manager's frame was known; applied
    // again once it is.
    std::optional<QSize> requestedOuter;
};

}  // namespace fr
