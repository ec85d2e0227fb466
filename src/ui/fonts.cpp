// Fonts: the definitions' faces as the installed faces, sized as the forms are laid out.
#include "fonts.h"

#include <algorithm>
#include <cmath>

namespace fr {

namespace {

QString installedFace(const std::string& face)
{
    // IPAPGothic has the metrics of ＭＳ Ｐゴシック, IPAGothic those of ＭＳ ゴシック. The
    // installed face is named directly: a face the font configuration does not have is looked up
    // through substitutions and fallbacks, a fifth of all the work of a start.
    if (face == "ＭＳ Ｐゴシック") return QStringLiteral("IPAPGothic");
    if (face == "ＭＳ ゴシック" || face == "FixedSys" || face == "Terminal")
        return QStringLiteral("IPAGothic");
    return QString::fromUtf8(face.c_str());
}

}  // namespace

QFont qtFont(const FontSpec& spec)
{
    QFont font(installedFace(spec.face));
    // The forms are laid out in pixels at 96 dots per inch; sizing the text the same way keeps
    // captions inside their controls whatever the screen reports.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.points * 96.0 / 72.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

}  // namespace fr
