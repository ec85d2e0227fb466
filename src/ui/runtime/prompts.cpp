// Prompts: message boxes and the file dialog, or the stand-in who answers them in the user's place.
#include "prompts.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

#include "filedialog.h"
#include "formwindow.h"
#include "keyboardfocus.h"
#include "platform.h"
#include "promptstandin.h"
#include "sjis.h"

namespace fr {

namespace {

PromptStandIn* standIn = nullptr;

// A dialog of the toolkit's that goes from the screen at once when it closes, as the forms do.
template <class Dialog>
class LeavingAtOnce final : public Dialog {
public:
    using Dialog::Dialog;

    void setVisible(bool visible) override
    {
        if (!visible) unmapBeforeHiding(this);
        Dialog::setVisible(visible);
    }
};

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// "label(pattern);label(pattern)" as the program writes it, into the dialog's filters.
QStringList nameFilters(const Bytes& filter)
{
    QStringList filters;
    for (const QString& entry : decodeSjis(filter).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        filters << entry;
    return filters;
}

// One file dialog for every open and save, made at the first: making one takes many times as long
// as showing it again, when its views and its model of the folder stand ready.
KeptFileDialog& fileDialog(Form& owner)
{
    static QPointer<KeptFileDialog> dialog;
    if (dialog == nullptr) dialog = new LeavingAtOnce<KeptFileDialog>(owner.window);
    return *dialog;
}

std::string runFileDialog(Form& owner, const FileDialog& spec, bool saving)
{
    if (standIn != nullptr) return standIn->chooseFile(spec, saving);
    // What is as it was is left alone: new file types or a new folder filter the files again.
    KeptFileDialog& dialog = fileDialog(owner);
    dialog.setWindowTitle(decodeSjis(spec.title));
    const auto mode = saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
    if (dialog.acceptMode() != mode) dialog.setAcceptMode(mode);
    const auto files = saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile;
    if (dialog.fileMode() != files) dialog.setFileMode(files);
    if (const QDir here = QDir::current(); dialog.directory() != here) dialog.setDirectory(here);
    const QStringList filters = nameFilters(spec.filter);
    if (dialog.nameFilters() != filters) dialog.setNameFilters(filters);
    if (!filters.isEmpty() && dialog.selectedNameFilter() != filters.constFirst())
        dialog.selectNameFilter(filters.constFirst());
    dialog.selectFile(decodeSjis(spec.defaultName));
    dialog.fitScreen();
    const int answer = dialog.exec();
    // A dialog that is only hidden keeps the completion list it showed for a typed path open, and
    // the user's next click would go to closing it.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) completer->popup()->hide();
    giveKeysBack(owner);
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string(1, '\x1b');
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace

Answer showMessage(QWidget* owner, const Bytes& caption, const Bytes& text, Buttons buttons,
                   Icon icon)
{
    if (standIn != nullptr) {
        const Answer answer = standIn->answerMessage(caption, text, buttons, icon);
        return buttons == Buttons::Ok ? Answer::Ok : answer;
    }
    LeavingAtOnce<QMessageBox> box(
        qtIcon(icon), decodeSjis(caption), decodeSjis(text),
        buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

Answer messageBox(Form& owner, const Bytes& caption, const Bytes& text, Buttons buttons, Icon icon)
{
    const Answer answer = showMessage(owner.window, caption, text, buttons, icon);
    if (standIn == nullptr) giveKeysBack(owner);
    return answer;
}

std::string openFileDialog(Form& owner, const FileDialog& dialog)
{
    return runFileDialog(owner, dialog, false);
}

std::string saveFileDialog(Form& owner, const FileDialog& dialog)
{
    return runFileDialog(owner, dialog, true);
}

void setPromptStandIn(PromptStandIn* user)
{
    standIn = user;
}

bool promptStandInSet()
{
    return standIn != nullptr;
}

std::function<void()> takeModalAction()
{
    if (standIn == nullptr) return {};
    return standIn->takeModalAction();
}

}  // namespace fr
