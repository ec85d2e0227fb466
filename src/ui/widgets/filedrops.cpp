#include "filedrops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace fr {

namespace {

bool namesThisMachine(const QString& host)
{
    return host.isEmpty() || host == QLatin1String("localhost") ||
           host == QSysInfo::machineHostName();
}

// One object serves the drags of the window and of a list.
class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* widget, std::function<void(std::vector<std::string>)> dropped)
        : QObject(widget), dropped_(std::move(dropped))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
            event->type() != QEvent::Drop)
            return false;
        auto* drag = static_cast<QDropEvent*>(event);
        std::vector<std::string> files = droppedFiles(drag->mimeData());
        // A source that offers no copy would take the drop for a move.
        if (files.empty() || !drag->possibleActions().testFlag(Qt::CopyAction)) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        if (event->type() == QEvent::Drop) dropped_(std::move(files));
        return true;
    }

private:
    std::function<void(std::vector<std::string>)> dropped_;
};

}  // namespace

std::vector<std::string> droppedFiles(const QMimeData* mime)
{
    std::vector<std::string> items;
    if (mime == nullptr || !mime->hasUrls()) return items;
    bool anyFile = false;
    for (const QUrl& url : mime->urls()) {
        // Another machine's file still counts as an item: two dropped at once are two, even where
        // only one of them is here.
        std::string& item = items.emplace_back();
        if (!url.isLocalFile() || !namesThisMachine(url.host())) continue;
        // Decoding the URI to text would turn bytes that are not UTF-8 into replacement marks;
        // its percent-encoded form keeps them.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.isEmpty() || path.contains('\0')) continue;  // no file has such a name
        item.assign(path.constData(), static_cast<std::size_t>(path.size()));
        anyFile = true;
    }
    if (!anyFile) items.clear();
    return items;
}

void acceptFileDrops(QWidget* widget, std::function<void(std::vector<std::string>)> dropped)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(new FileDropFilter(widget, std::move(dropped)));
}

}  // namespace fr
