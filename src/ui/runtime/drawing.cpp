// Drawing on a form: colours, lines, text and bitmaps into the kept image its client paints from.
#include "drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "fonts.h"
#include "formwindow.h"
#include "sjis.h"

namespace fr {

namespace {

// What is drawn over the same place again replaces what was there.
void notePainted(Form& form, Form::Painted&& painted)
{
    for (Form::Painted& p : form.painted)
        if (p.area == painted.area) {
            p = std::move(painted);
            return;
        }
    form.painted.push_back(std::move(painted));
}

}  // namespace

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
    form.painted.clear();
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
    const QRect area(x, y, metrics.horizontalAdvance(shown) + 1, metrics.height());
    // The glyphs may reach beyond their advance and line height.
    ensureBacking(form, area | metrics.boundingRect(shown).translated(baseline));
    notePainted(form, {.area = area, .text = shown.trimmed()});
    QPainter painter(&form.backing);
    painter.setFont(font);
    painter.setPen(form.textColour);
    painter.drawText(baseline, shown);
    form.client->update();
}

void printAtCell(Form& form, int column, int row, const Bytes& text)
{
    const QFont font = qtFont(form.font);
    const QSize cell = textCell(font);
    // The lines of the IPA faces fill a cell. A face with taller lines (one standing in for them)
    // starts its line higher by the difference, so that it ends with its cell, as theirs do, and
    // keeps off what the form draws below the text.
    const int raised = std::max(0, QFontMetrics(font).height() - cell.height());
    printAtPixel(form, column * cell.width(), row * cell.height() - raised, text);
}

void paintBitmap(Form& form, const std::string& resource, int x, int y, int width, int height)
{
    const QImage picture(QStringLiteral(":/images/%1.png").arg(QString::fromStdString(resource)));
    if (picture.isNull()) fatal("no bitmap resource " + resource);
    ensureBacking(form, QRect(x, y, width, height));
    notePainted(form, {.area = QRect(x, y, width, height),
                       .text = QString::fromUtf8(defs::pictureDescription(resource)),
                       .picture = true});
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

}  // namespace fr
