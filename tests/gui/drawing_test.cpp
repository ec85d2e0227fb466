// Drawing on a form: the window shows what was drawn, wherever it was drawn, and nothing after a
// clear.
#include <QImage>
#include <QWidget>

#include "program.h"
#include "sjis.h"
#include "testaccess.h"

namespace {

class DrawingTest : public ProgramTest {};

QImage shown(fr::Form& form)
{
    return fr::clientOf(form)->grab().toImage();
}

TEST_F(DrawingTest, TheWindowShowsWhatWasDrawnWhereverItWasDrawn)
{
    fr::Form& form = mainForm();
    fr::clearDrawing(form);
    fr::setDrawColour(form, {255, 0, 0});
    fr::drawLine(form, 10, 300, 60, 300);  // below the lists
    fr::drawLine(form, 390, 5, 390, 40);   // at the far edge
    fr::setTextColour(form, {0, 0, 255});
    fr::printAtPixel(form, 300, 296, fr::toSjis("終"));

    const QImage image = shown(form);
    for (const QPoint p :
         {QPoint(10, 300), QPoint(35, 300), QPoint(60, 300), QPoint(390, 5), QPoint(390, 40)})
        EXPECT_EQ(image.pixelColor(p), QColor(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(35, 302), QColor(Qt::white));
    int blue = 0;
    for (int y = 290; y < 330; ++y)
        for (int x = 295; x < 340; ++x)
            if (image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 100) ++blue;
    EXPECT_GT(blue, 20) << "the text is not shown";

    fr::clearDrawing(form);
    const QImage cleared = shown(form);
    EXPECT_EQ(cleared.pixelColor(35, 300), QColor(Qt::white));
    EXPECT_EQ(cleared.pixelColor(390, 20), QColor(Qt::white));
}

}  // namespace
