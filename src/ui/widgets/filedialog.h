// Inside the form runtime: the one open and save dialog, kept between showings. It speaks Japanese
// throughout (dates, sizes and file types too), refuses a file in a folder that is not there,
// takes a typed or pasted full path at every showing, fits the screen it opens on, and shows its
// columns whole.
#pragma once

#include <QFileDialog>

namespace fr {

class KeptFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit KeptFileDialog(QWidget* owner);

    // Sizes the dialog to fit the available area of the owner's screen, frame included.
    void fitScreen();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString typed_;            // the name field as the user last typed or pasted it in this showing
    bool fitPending_ = false;  // the detail view's columns are to be fitted to new rows
};

}  // namespace fr
