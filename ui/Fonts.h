#pragma once
// The Windows font names the windows are designed with, mapped to fonts a Linux desktop
// has (the same mapping the entry view's documents use).

#include <QFont>

namespace merolt {

void InstallFontSubstitutes();

// A font of Family with its height in pixels, as the designs give fonts (height -11 is
// an 11-pixel font).
QFont PixelFont(const QString& Family, int PixelHeight);

}  // namespace merolt
