// Fonts: the definitions' faces as the installed faces, sized as the forms are laid out.
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fr {

namespace {

// IPAPGothic has the metrics of ＭＳ Ｐゴシック, IPAGothic those of ＭＳ ゴシック. Where they are
// missing, another face that has Japanese stands in (see chooseInstalledFaces).
QString proportionalFace = QStringLiteral("IPAPGothic");
QString fixedFace = QStringLiteral("IPAGothic");

QString installedFace(const std::string& face)
{
    // The installed face is named directly: a face the font configuration does not have is looked
    // up through substitutions and fallbacks, a fifth of all the work of a start.
    if (face == "ＭＳ Ｐゴシック") return proportionalFace;
    if (face == "ＭＳ ゴシック" || face == "FixedSys" || face == "Terminal") return fixedFace;
    return QString::fromUtf8(face.c_str());
}

// A face with Japanese glyphs, of fixed pitch or not as asked where there is a choice: a Gothic
// (sans-serif) face before a Mincho (serif) one, as the forms' faces are Gothic.
QString japaneseFace(bool fixedPitch)
{
    QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
    const auto rank = [fixedPitch](const QString& face) {
        int r = 0;
        if (QFontDatabase::isFixedPitch(face) != fixedPitch) r += 4;
        if (!face.contains(QLatin1String("Gothic"), Qt::CaseInsensitive) &&
            !face.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
            r += 2;
        if (!face.contains(QLatin1String("JP")) && !face.contains(QLatin1String("Japan"))) r += 1;
        return r;
    };
    std::stable_sort(faces.begin(), faces.end(),
                     [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return faces.isEmpty() ? QString() : faces.first();
}

}  // namespace

void chooseInstalledFaces()
{
    QStringList missing;
    for (QString* face : {&proportionalFace, &fixedFace})
        if (!QFontDatabase::hasFamily(*face)) missing << *face;
    if (missing.isEmpty()) return;
    std::string message = "korvane: フォント " +
                          missing.join(QStringLiteral(" と ")).toStdString() +
                          " がありません。fonts-ipafont-gothic パッケージを入れてください"
                          " (apt install fonts-ipafont-gothic)。";
    const QString proportional = japaneseFace(false);
    if (proportional.isEmpty()) {
        message += "日本語のフォントが一つもないため、日本語の文字は表示できません。";
    } else {
        if (!QFontDatabase::hasFamily(proportionalFace)) proportionalFace = proportional;
        if (!QFontDatabase::hasFamily(fixedFace)) fixedFace = japaneseFace(true);
        message += "代わりに " + proportionalFace.toStdString() + " で表示します。";
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

QSize textCell(const QFont& font)
{
    const int em = QFontInfo(font).pixelSize();
    return {std::max(1, em / 2), std::max(1, static_cast<int>(std::lround(em * 1.08)))};
}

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
