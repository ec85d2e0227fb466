// What is drawn to be seen stands out from what it is drawn on, by the contrast ratio of WCAG 2.1
// (at least 3:1 for a mark that is not text).
#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "program.h"
#include "testaccess.h"

namespace {

double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
           0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
