// Without the IPA faces the forms are laid out for: the program says which package brings them,
// shows its text in another Japanese face, and its labels and About lines still fit.
#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "program.h"
#include "testaccess.h"

namespace {

// The folders of the installed faces with Japanese that are not IPA faces, read from fontconfig.
std::set<std::string> otherJapaneseFolders()
{
    std::set<std::string> folders;
    FILE* list = popen("fc-list -f '%{family}|%{file}\\n' :lang=ja", "r");
    if (list == nullptr) return folders;
    char line[4096];
    while (std::fgets(line, sizeof line, list) != nullptr) {
        const std::string entry(line);
        const auto bar = entry.find('|');
        if (bar == std::string::npos || entry.find("IPA") < bar) continue;
        const std::string file = entry.substr(bar + 1);
        folders.insert(file.substr(0, file.rfind('/')));
    }
    pclose(list);
    return folders;
}

class FontFallbackTest : public ProgramTest {
protected:
    void SetUp() override
    {
        const std::set<std::string> folders = otherJapaneseFolders();
        ASSERT_FALSE(folders.empty()) << "no Japanese face but the IPA ones (fonts-noto-cjk)";
        config = ::testing::TempDir() + "korvane-fonts.conf";
        std::ofstream out(config);
        out << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const std::string& folder : folders) out << "<dir>" << folder << "</dir>\n";
        out << "</fontconfig>\n";
        out.close();
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        ::testing::internal::CaptureStderr();
        ProgramTest::SetUp();
        said = ::testing::internal::GetCapturedStderr();
    }

    std::string config;
    std::string said;
};

TEST_F(FontFallbackTest, SaysWhatToInstallAndShowsAnotherJapaneseFace)
{
    EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
    EXPECT_NE(said.find("代わりに"), std::string::npos) << said;
    const QString shown = QFontInfo(fr::widgetOf(control("LIST2"))->font()).family();
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(shown))
        << shown.toStdString();

    // A label of the settings form is drawn whole: its last column holds no text.
    openModalWith(Qt::Key_F8, Qt::NoModifier, "FORM2", [](fr::Form& form) {
        for (const char* name : {"TEXT1", "TEXT4", "TEXT5"}) {
            const QImage label = fr::widgetOf(fr::control(form, name))->grab().toImage();
            const QRgb background = label.pixel(0, 0);
            for (int y = 0; y < label.height(); ++y)
                ASSERT_EQ(label.pixel(label.width() - 1, y), background) << name << " is cut";
        }
        fr::closeModal(form, 0);
    });

    // The About lines stay inside the frame drawn round them (20 pixels in from the sides) and
    // leave its bottom edge, 70 pixels up from the form's, as it was drawn: a face whose lines are
    // taller than the cells the form is laid out in must not run over it.
    openModalWith(Qt::Key_Z, Qt::ControlModifier, "FORM9", [](fr::Form& form) {
        constexpr fr::Rgb light{240, 240, 240};
        int drawnOver = -1;
        for (int x = 369; x >= 20; --x)
            if (fr::drawnPixel(form, x, 129) != light) drawnOver = x;
        EXPECT_EQ(drawnOver, -1) << "the bottom edge is drawn over, first at this column";
        QWidget* client = fr::clientOf(form);
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(client);
        int lines = 0;
        for (int i = 0; i < area->childCount(); ++i) {
            QAccessibleInterface* child = area->child(i);
            if (child->role() != QAccessible::StaticText) continue;
            ++lines;
            const QRect inClient(client->mapFromGlobal(child->rect().topLeft()),
                                 child->rect().size());
            EXPECT_LE(inClient.right(), client->width() - 20)
                << child->text(QAccessible::Name).toStdString();
        }
        EXPECT_EQ(lines, 5);
        fr::closeModal(form, 0);
    });
}

}  // namespace
