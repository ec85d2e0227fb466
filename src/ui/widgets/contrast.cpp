/*
 * Measures contrast from relative luminance and shifts a colour's HSL lightness in small steps
 * until it reaches the wanted ratio or the steps run out.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace fr {

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order does not matter: white on black gives 1.05
    // / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor standingOut(const QColor& colour, const QColor& against, double ratio)
{
    QColor shade = colour;
    const bool darken = luminance(against) > 0.18;  // darker on a light ground, lighter on a dark
    // The step limit ends the loop when even black or white misses the ratio.
    for (int step = 0; step < 100 && contrastRatio(shade, against) < ratio; ++step) {
        float h = 0, s = 0, l = 0;
        shade.getHslF(&h, &s, &l);
        shade = QColor::fromHslF(h, s, std::clamp(l + (darken ? -0.02f : 0.02f), 0.0f, 1.0f));
    }
    return QColor(shade.rgb());  // in whole 8-bit steps, as pixels are
}

}  // namespace fr
