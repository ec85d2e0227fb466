// What is drawn to be seen stands out from what it is drawn on, by the contrast ratio of WCAG 2.1
// (at least 3:1 for a mark that is not text).
#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "contrast.h"
#include "program.h"
#include "testaccess.h"

namespace {

double contrast(QRgb a, QRgb b)
{
    return fr::contrastRatio(QColor(a), QColor(b));
}

// The highest contrast between the pixels of the row's top edge (where the caret's dotted frame
// runs) and the row's background, read in the row's middle left of its text.
double caretContrast(const QImage& row)
{
    const QRgb background = row.pixel(1, row.height() / 2);
    double best = 1;
    for (int x = 0; x < row.width(); ++x)
        best = std::max(best, contrast(row.pixel(x, 0), background));
    return best;
}

class ContrastTest : public ProgramTest {};

TEST_F(ContrastTest, TheListCaretStandsOutOnPlainAndOnSelectedRows)
{
    loadRows({sjis("19:00:00 一"), sjis("19:03:00 二")});
    fr::Control& list = control("LIST2");
    QWidget* widget = fr::widgetOf(list);
    const auto row = [&](int i) {
        return fr::viewportOf(list)
            ->grab(fr::rowRect(list, i))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_GE(caretContrast(row(0)), 3.0) << "on a plain row";
    QTest::keyClick(widget, Qt::Key_Space);
    EXPECT_GE(caretContrast(row(0)), 3.0) << "on a selected row";
    EXPECT_LT(caretContrast(row(1)), 1.1) << "a row without the caret has no frame";
}

}  // namespace
