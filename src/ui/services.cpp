// Start and end, fonts, drawing, dialogs, clipboard and the desktop.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTranslator>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "runtimestate.h"
#include "sjis.h"

namespace fr {

namespace {

QApplication* application = nullptr;
bool ending = false;
ScriptedUser* scripted = nullptr;

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;  // offscreen, vnc and the like need no display
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

void installTranslations()
{
    auto* qtJapanese = new QTranslator(application);
    if (qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtJapanese);
}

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
QFileDialog& fileDialog(Form& owner)
{
    static QPointer<QFileDialog> dialog;
    if (dialog == nullptr) {
        dialog = new QFileDialog(owner.window);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    }
    return *dialog;
}

std::string runFileDialog(Form& owner, const FileDialog& spec, bool saving)
{
    if (scripted != nullptr) {
        scripted->shown.push_back({saving ? Prompt::Kind::SaveFile : Prompt::Kind::OpenFile,
                                   spec.title, spec.defaultName, Buttons::Ok, Icon::Information,
                                   spec.filter});
        if (scripted->onPrompt) scripted->onPrompt(scripted->shown.back());
        if (scripted->paths.empty()) return std::string(1, '\x1b');
        std::string path = scripted->paths.front();
        scripted->paths.erase(scripted->paths.begin());
        return path;
    }
    // What is as it was is left alone: new file types or a new folder filter the files again.
    QFileDialog& dialog = fileDialog(owner);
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
    const int answer = dialog.exec();
    // A dialog that is only hidden keeps the completion list it showed for a typed path open, and
    // the user's next click would go to closing it.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) completer->popup()->hide();
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string(1, '\x1b');
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

QColor qtColour(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

Answer showMessage(QWidget* owner, const Bytes& caption, const Bytes& text, Buttons buttons,
                   Icon icon)
{
    if (scripted != nullptr) {
        scripted->shown.push_back({Prompt::Kind::Message, caption, text, buttons, icon, {}});
        if (scripted->onPrompt) scripted->onPrompt(scripted->shown.back());
        Answer answer = Answer::Ok;
        if (!scripted->answers.empty()) {
            answer = scripted->answers.front();
            scripted->answers.erase(scripted->answers.begin());
        }
        return buttons == Buttons::Ok ? Answer::Ok : answer;
    }
    QMessageBox box(
        qtIcon(icon), decodeSjis(caption), decodeSjis(text),
        buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

}  // namespace

// ---- start and end -----------------------------------------------------------------------------

bool startRuntime(int& argc, char** argv)
{
    if (!hasDisplay()) {
        std::fprintf(
            stderr,
            "korvane: ウィンドウを開くディスプレイがありません (DISPLAY も WAYLAND_DISPLAY も"
            "未設定)。画面なしで動かすには xvfb-run korvane と起動してください。\n");
        return false;
    }
    choosePlatform();
    application = new QApplication(argc, argv);
    reportPlatform();
    QApplication::setApplicationName(QStringLiteral("korvane"));
    QApplication::setDesktopFileName(QStringLiteral("korvane"));
    // Read as the PNG it is: left to find its format, the reader loads every image plugin to ask
    // it first. The forms' windows show the application's icon.
    QImageReader icon(QStringLiteral(":/images/ploskar.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    installTranslations();
    return true;
}

bool runtimeIsEnding()
{
    return ending;
}

namespace {

Bytes errorCaption;

// Destroying the application object is the toolkit's own shutdown: on X11 it hands the clipboard
// the program owns to the desktop's clipboard manager (SAVE_TARGETS), so a copy outlives the
// program. Only then does the process end.
[[noreturn]] void shutDown(int status)
{
    ending = true;
    std::fflush(nullptr);
    destroyForms();
    delete application;
    application = nullptr;
    std::fflush(nullptr);
    std::_Exit(status);
}

// A box on screen only where a user can see it: on a real display, or for the scripted user.
bool userCanSeeBoxes()
{
    if (scripted != nullptr) return true;
    if (application == nullptr) return false;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

void setErrorCaption(const Bytes& caption)
{
    errorCaption = caption;
}

void endProgram(int status)
{
    if (ending) std::_Exit(status);
    shutDown(status);
}

void fatal(const std::string& what, CallSite where)
{
    const std::string place =
        std::string(where.file) + ":" + std::to_string(where.line) + " (" + where.function + ")";
    std::fprintf(stderr, "korvane: internal error at %s: %s\n", place.c_str(), what.c_str());
    std::fflush(stderr);
    // An error while reporting or ending must not report itself again.
    static bool reporting = false;
    if (ending || reporting) std::_Exit(70);
    reporting = true;
    if (userCanSeeBoxes()) {
        const Bytes text = toSjis("プログラムの内部エラーのため終了します。") + "\r\n" +
                           toSjis(what) + "\r\n" + toSjis(place);
        showMessage(mainWindowIfLoaded(), errorCaption.empty() ? Bytes("korvane") : errorCaption,
                    text, Buttons::Ok, Icon::Stop);
    }
    shutDown(70);
}

// ---- fonts -------------------------------------------------------------------------------------

QString installedFace(const std::string& face)
{
    // IPAPGothic has the metrics of ＭＳ Ｐゴシック, IPAGothic those of ＭＳ ゴシック. The
    // installed face is named directly: a face the font configuration does not have is looked up
    // through substitutions and fallbacks, a fifth of all the work of a start.
    if (face == "ＭＳ Ｐゴシック") return QStringLiteral("IPAPGothic");
    if (face == "ＭＳ ゴシック" || face == "FixedSys" || face == "Terminal")
        return QStringLiteral("IPAGothic");
    return QString::fromUtf8(face.c_str());
}

QFont qtFont(const FontSpec& spec)
{
    QFont font(installedFace(spec.face));
    // The forms are laid out in pixels at 96 dots per inch; sizing the text the same way keeps
    // captions inside their controls whatever the screen reports.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.points * 96.0 / 72.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

// ---- drawing -----------------------------------------------------------------------------------

void ensureBacking(Form& form, const QRect& area)
{
    form.drawn |= area;
    const QSize need = form.backing.size()
                           .expandedTo(form.client->size())
                           .expandedTo(QSize(area.right() + 2, area.bottom() + 2));
    if (need == form.backing.size()) return;
    QImage grown(need, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    QPainter(&grown).drawImage(0, 0, form.backing);
    form.backing = std::move(grown);
}

Rgb paletteColour(int index)
{
    static constexpr Rgb palette[16] = {
        {0, 0, 0},     {128, 128, 128}, {0, 0, 128},     {0, 0, 255},
        {128, 0, 0},   {255, 0, 0},     {128, 0, 128},   {255, 0, 255},
        {0, 128, 0},   {0, 255, 0},     {0, 128, 128},   {0, 255, 255},
        {128, 128, 0}, {255, 255, 0},   {192, 192, 192}, {255, 255, 255},
    };
    if (index < 0 || index > 15) fatal("palette index " + std::to_string(index));
    return palette[index];
}

void setBackColour(Form& form, Rgb colour)
{
    form.backColour = qtColour(colour);
    form.client->update();
}

void setDrawColour(Form& form, Rgb colour)
{
    form.drawColour = qtColour(colour);
}
void setTextColour(Form& form, Rgb colour)
{
    form.textColour = qtColour(colour);
}

void clearDrawing(Form& form)
{
    // Transparent is the back colour: the client fills it in before it paints the image.
    form.backing.fill(Qt::transparent);
    form.drawn = QRect();
    form.client->update();
}

void drawLine(Form& form, int x1, int y1, int x2, int y2)
{
    ensureBacking(form, QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
    QPainter painter(&form.backing);
    painter.setPen(QPen(form.drawColour, 1));
    painter.drawLine(x1, y1, x2, y2);
    form.client->update();
}

FontSpec formFont(Form& form)
{
    return form.font;
}

void setFormFont(Form& form, const FontSpec& font)
{
    form.font = font;
}

void printAtPixel(Form& form, int x, int y, const Bytes& text)
{
    const QFont font = qtFont(form.font);
    const QFontMetrics metrics(font);
    const QString shown = decodeSjis(text);
    const QPoint baseline(x, y + metrics.ascent());
    // The glyphs may reach beyond their advance and line height.
    ensureBacking(form, QRect(x, y, metrics.horizontalAdvance(shown) + 1, metrics.height()) |
                            metrics.boundingRect(shown).translated(baseline));
    QPainter painter(&form.backing);
    painter.setFont(font);
    painter.setPen(form.textColour);
    painter.drawText(baseline, shown);
    form.client->update();
}

void printAtCell(Form& form, int column, int row, const Bytes& text)
{
    const QFontMetrics metrics(qtFont(form.font));
    printAtPixel(form, column * metrics.averageCharWidth(), row * metrics.height(), text);
}

void paintBitmap(Form& form, const std::string& resource, int x, int y, int width, int height)
{
    const QImage picture(QStringLiteral(":/images/%1.png").arg(QString::fromStdString(resource)));
    if (picture.isNull()) fatal("no bitmap resource " + resource);
    ensureBacking(form, QRect(x, y, width, height));
    QPainter painter(&form.backing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(x, y, width, height), picture);
    form.client->update();
}

Rgb drawnPixel(Form& form, int x, int y)
{
    if (!form.backing.valid(x, y))
        return {form.backColour.red(), form.backColour.green(), form.backColour.blue()};
    const QColor c = form.backing.pixelColor(x, y);
    if (c.alpha() == 0)
        return {form.backColour.red(), form.backColour.green(), form.backColour.blue()};
    return {c.red(), c.green(), c.blue()};
}

// ---- dialogs and desktop -----------------------------------------------------------------------

Answer messageBox(Form& owner, const Bytes& caption, const Bytes& text, Buttons buttons, Icon icon)
{
    return showMessage(owner.window, caption, text, buttons, icon);
}

std::string openFileDialog(Form& owner, const FileDialog& dialog)
{
    return runFileDialog(owner, dialog, false);
}

std::string saveFileDialog(Form& owner, const FileDialog& dialog)
{
    return runFileDialog(owner, dialog, true);
}

void setClipboardText(const Bytes& text)
{
    QGuiApplication::clipboard()->setText(decodeSjis(text));
}

bool openDocument(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

void installScriptedUser(ScriptedUser* user)
{
    scripted = user;
}

std::function<void()> takeModalHook()
{
    if (scripted == nullptr) return {};
    return std::exchange(scripted->onModalShown, nullptr);
}

}  // namespace fr
