// Colours that stand out from what they are drawn on, by the contrast ratio of WCAG 2.1: at least
// 4.5:1 for text, 3:1 for the marks and edges a user needs to see.
#pragma once

#include <QColor>

namespace fr {

double contrastRatio(const QColor& a, const QColor& b);
// The colour itself where it stands out from against by ratio; otherwise the same hue darker (or,
// on a dark ground, lighter) until it does.
QColor standingOut(const QColor& colour, const QColor& against, double ratio);

}  // namespace fr
