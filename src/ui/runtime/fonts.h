// Inside the form runtime: the Qt font of a font the program names.
#pragma once

#include <QFont>
#include <QSize>

#include "formruntime.h"

namespace fr {

QFont qtFont(const FontSpec& spec);  // in the installed faces
// Once at start: where the faces the forms are laid out for are not installed, says on stderr
// which package brings them and takes another face with Japanese glyphs, if there is one.
void chooseInstalledFaces();
// The character cell by which the forms' texts are placed: the IPA faces' (half an em wide, about
// 1.08 em high), whatever face stands in for them.
QSize textCell(const QFont& font);

}  // namespace fr
