// The kept open and save dialog itself, as the user meets it: Japanese texts, dates and sizes,
// shown whole; a file in a folder that is not there refused with the dialog left open; a typed
// full path taken at every showing.
#include "filedialog.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "program.h"
#include "testaccess.h"

namespace {

class FileDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("road.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
        file.close();
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    }

    // Shows the dialog as the program does, in the folder, and runs `act` inside it; true when the
    // dialog was accepted.
    bool show(fr::KeptFileDialog& dialog, QFileDialog::AcceptMode mode,
              const std::function<void()>& act)
    {
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setDirectory(folder.path());
        QTimer::singleShot(0, &dialog, [&] {
            act();
            if (dialog.isVisible()) dialog.reject();
        });
        return dialog.exec() == QDialog::Accepted;
    }

    QLineEdit& nameField(fr::KeptFileDialog& dialog)
    {
        return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    QTemporaryDir folder;
};

TEST_F(FileDialogTest, ShowsTypesDatesAndSizesInJapanese)
{
    fr::KeptFileDialog dialog(fr::widgetOf(mainForm()));
    dialog.setViewMode(QFileDialog::Detail);
    show(dialog, QFileDialog::AcceptOpen, [&] {
        const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < 50 && model->rowCount(root) < 2; ++i) QTest::qWait(20);
        ASSERT_EQ(model->rowCount(root), 2);
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        for (int row = 0; row < 2; ++row) {
            const QString name = model->index(row, 0, root).data().toString();
            const QFileInfo info(folder.filePath(name));
            EXPECT_EQ(model->index(row, 3, root).data().toString(),
                      japanese.toString(info.lastModified(), QLocale::ShortFormat))
                << name.toStdString();
            if (name == QLatin1String("sub")) {
                EXPECT_EQ(model->index(row, 2, root).data().toString(),
                          QStringLiteral("フォルダー"));
            } else {
                EXPECT_EQ(model->index(row, 1, root).data().toString(),
                          japanese.formattedDataSize(2048));
                EXPECT_EQ(model->index(row, 2, root).data().toString(),
                          QStringLiteral("平文テキストドキュメント"));
            }
        }
        // Each shown whole, not cut to a few characters.
        QTest::qWait(50);
        const QAbstractItemView* rows = view;
        for (int column = 1; column <= 3; ++column)
            EXPECT_GE(view->header()->sectionSize(column), rows->sizeHintForColumn(column))
                << "column " << column;
    });
}

TEST_F(FileDialogTest, RefusesAFileInAFolderThatIsNotThereAndStaysOpen)
{
    fr::KeptFileDialog dialog(fr::widgetOf(mainForm()));
    QString said;
    bool stayed = false;
    const bool accepted = show(dialog, QFileDialog::AcceptSave, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            said = box->text();
            box->accept();
        });
        nameField(dialog).setText(QStringLiteral("nofolder/x.txt"));
        dialog.accept();
        stayed = dialog.isVisible();
    });
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(said.startsWith(folder.filePath(QStringLiteral("nofolder")) + QLatin1Char('\n')))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ディレクトリが見つかりません")))
        << said.toStdString();

    // A file in a folder that is there is taken.
    EXPECT_TRUE(show(dialog, QFileDialog::AcceptSave, [&] {
        nameField(dialog).setText(QStringLiteral("sub/x.txt"));
        dialog.accept();
    }));
    EXPECT_EQ(dialog.selectedFiles().value(0), folder.filePath(QStringLiteral("sub/x.txt")));
}

TEST_F(FileDialogTest, TakesATypedFullPathAtEveryShowing)
{
    fr::KeptFileDialog dialog(fr::widgetOf(mainForm()));
    const QString road = folder.filePath(QStringLiteral("road.txt"));
    for (int showing = 0; showing < 3; ++showing) {
        EXPECT_TRUE(
            show(dialog, QFileDialog::AcceptOpen,
                 [&] {
                     QLineEdit& name = nameField(dialog);
                     QApplication::setActiveWindow(&dialog);
                     name.setFocus();
                     name.selectAll();  // typed over what the field shows, as Ctrl+A and typing do
                     QTest::keyClicks(&name, road);
                     // The key goes where the desktop sends it: to the completion list while it is
                     // open.
                     QWidget* popup = dialog.findChild<QCompleter*>()->popup();
                     QTest::keyClick(popup->isVisible() ? popup : &name, Qt::Key_Return);
                 }))
            << "showing " << showing;
        EXPECT_EQ(dialog.selectedFiles().value(0), road);
    }
}

}  // namespace
