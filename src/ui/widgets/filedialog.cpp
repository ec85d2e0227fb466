// The kept open and save dialog: Japanese throughout, a folder that must exist, typed full paths,
// a size that fits the screen.
#include "filedialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

namespace fr {

namespace {

// The toolkit writes sizes and dates in the dialog in the system's language whatever the program
// speaks; here they are written in Japanese, as the rest of the dialog is.
class JapaneseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        enum { sizeColumn = 1, dateColumn = 3 };
        if (role != Qt::DisplayRole ||
            (index.column() != sizeColumn && index.column() != dateColumn))
            return QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        if (files == nullptr) return QIdentityProxyModel::data(index, role);
        if (index.column() == dateColumn)
            return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);  // no size shown
        return japanese.formattedDataSize(files->size(source));
    }

private:
    const QLocale japanese{QLocale::Japanese, QLocale::Japan};
};

bool isReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

KeptFileDialog::KeptFileDialog(QWidget* owner) : QFileDialog(owner)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new JapaneseColumns(this));
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name != nullptr) {
        name->installEventFilter(this);
        connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
    }
    for (QCompleter* completer : findChildren<QCompleter*>())
        completer->popup()->installEventFilter(this);
    // The toolkit sizes the detail view's columns for English samples; the Japanese sizes, types
    // and dates are longer and would be cut to a few characters. Those columns grow to what they
    // show once the rows are in (never shrink, so one the user widened stays).
    if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView")); view != nullptr) {
        connect(view->model(), &QAbstractItemModel::rowsInserted, this, [this, view] {
            if (fitPending_) return;
            fitPending_ = true;
            QTimer::singleShot(0, this, [this, view] {
                fitPending_ = false;
                const QAbstractItemView* rows = view;  // where the size hint is public
                QHeaderView* header = view->header();
                int others = 0;
                for (int column = 1; column < header->count(); ++column) {
                    if (const int wanted = rows->sizeHintForColumn(column);
                        wanted > header->sectionSize(column))
                        header->resizeSection(column, wanted);
                    others += header->sectionSize(column);
                }
                // The names give up what the others took, down to a third of the view.
                const int room =
                    std::max(view->viewport()->width() - others, view->viewport()->width() / 3);
                if (header->sectionSize(0) > room) header->resizeSection(0, room);
            });
        });
    }
}

// A full path typed or pasted into the name field is taken as it stands when Return is pressed.
// Left to the toolkit, once its view knows the folders on the way (from the second showing on),
// every folder the path passed while it was typed stays selected in the view, the selection wins
// over the field, and the completion list it opened takes the key: the field empties and the
// dialog stays (or the save button greys).
bool KeptFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (isReturn(event) && typed_.startsWith(QLatin1Char('/'))) {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString shown = name != nullptr ? name->text() : QString();
        // What the field shows is still the typed path, or the dialog's echo of the same file;
        // a file chosen in the view since is left to the toolkit.
        if (shown == typed_ ||
            QDir::cleanPath(directory().absoluteFilePath(shown)) == QDir::cleanPath(typed_)) {
            for (QCompleter* completer : findChildren<QCompleter*>()) completer->popup()->hide();
            // The stale selection goes; the tree view shares the list view's.
            if (auto* view = findChild<QAbstractItemView*>(QStringLiteral("listView")))
                view->selectionModel()->clearSelection();
            name->setText(typed_);
            accept();
            return true;
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void KeptFileDialog::showEvent(QShowEvent* event)
{
    typed_.clear();
    QFileDialog::showEvent(event);
}

void KeptFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty()) {
        const QFileInfo file(files.constFirst());
        const QString folder = file.absolutePath();
        if (!file.isDir() && !QFileInfo(folder).isDir()) {
            // As the question before a file is replaced: the dialog stays for another name.
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                 "correct directory name was given.")
                                     .arg(folder));
            return;
        }
    }
    QFileDialog::accept();
}

void KeptFileDialog::fitScreen()
{
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    // Until it is framed the dialog's frame is unknown; it gets its owner's.
    QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && owner != nullptr && owner->windowHandle() != nullptr)
        frame = owner->windowHandle()->frameMargins();
    // A pixel to spare each way: at a fractional scale the frame's size is rounded.
    const QRect area = screen->availableGeometry();
    const QSize room(area.width() - frame.left() - frame.right() - 1,
                     area.height() - frame.top() - frame.bottom() - 1);
    const QSize wanted = isVisible() || testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    if (wanted.boundedTo(room) != size()) resize(wanted.boundedTo(room));
}

}  // namespace fr
