// The clipboard: text the program copies, as Unicode for the desktop.
#include <QClipboard>
#include <QGuiApplication>

#include "formruntime.h"
#include "sjis.h"

namespace fr {

void setClipboardText(const Bytes& text)
{
    QGuiApplication::clipboard()->setText(decodeSjis(text));
}

}  // namespace fr
