// Text drawn whole where it is wider than its room: narrower rather than cut.
#pragma once

#include <QLabel>
#include <QPainter>
#include <QRect>
#include <QString>

namespace fr {

// Draws text in area with the flags' alignment; text wider than the area is condensed down to four
// fifths of its width, and beyond that drawn smaller as well. Narrowed text keeps a pixel clear of
// the edge, so that it is plainly not cut there.
void drawWhole(QPainter& painter, const QRect& area, int flags, const QString& text);

// A label whose one line of text is drawn whole: in a face wider than the one the forms were laid
// out in (another Japanese face where the IPA faces are missing) it is narrowed, not cut.
class WholeLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr
