// The clipboard: text the program copies, as Unicode for the desktop.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <new>

#include "formruntime.h"
#include "sjis.h"

namespace {

// The copied text. Another program's paste takes it as UTF-8 bytes, converted when it asks and
// outside anything the copy can guard: a long list may find no memory for them then. That paste
// gets nothing, and the program and its lists go on.
class CopiedText final : public QMimeData {
protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        QVariant value = QMimeData::retrieveData(format, type);
        if (type.id() != QMetaType::QByteArray || value.metaType().id() != QMetaType::QString)
            return value;
        try {
            return value.toString().toUtf8();
        } catch (const std::bad_alloc&) {
            return QByteArray();
        }
    }
};

}  // namespace

namespace fr {

void setClipboardText(const Bytes& text)
{
    auto data = std::make_unique<CopiedText>();
    data->setText(decodeSjis(text));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace fr
