#pragma once
// The main window's image list: twenty 16 x 16 icons, each icon in use followed by a
// greyed copy of itself, drawn from the SVG sources in assets/icons.

#include <QIcon>
#include <QPixmap>
#include <vector>

namespace merolt {

enum TImageIndex : int {
    iiFlagPL = 0,
    iiNotebook = 2,
    iiBookOpen = 4,
    iiFlagGB = 6,
    iiPrinter = 8,
    iiBrush = 10,
    iiCrossRed = 12,
    iiHelpBook = 14,
    iiQuestion = 16,
    iiCardIndex = 18,
};

class TImageList {
  public:
    TImageList();
    static constexpr int kSize = 16;
    static constexpr int kCount = 20;

    const QPixmap& Image(int Index) const { return FImages.at(static_cast<size_t>(Index)); }
    // The icon of an image in use, with its greyed copy as the disabled look.
    QIcon Icon(int Index) const;

  private:
    std::vector<QPixmap> FImages;
};

// Renders an SVG resource at the given pixel size.
QPixmap RenderSvg(const QString& Resource, const QSize& Size);
// The same as an image, which any thread may make.
QImage RenderSvgImage(const QString& Resource, const QSize& Size);

}  // namespace merolt
