#include "ui/ImageList.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace merolt {
namespace {

QPixmap Greyed(const QPixmap& Source) {
    QImage img = Source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Lightened grey, as disabled toolbar images look.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(img);
}

}  // namespace

QImage RenderSvgImage(const QString& Resource, const QSize& Size) {
    QImage img(Size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer renderer(Resource);
    QPainter p(&img);
    renderer.render(&p);
    p.end();
    return img;
}

QPixmap RenderSvg(const QString& Resource, const QSize& Size) {
    return QPixmap::fromImage(RenderSvgImage(Resource, Size));
}

TImageList::TImageList() {
    static const char* const sources[kCount / 2] = {
        "flag_pl", "notebook",  "book_open", "flag_gb",  "printer",
        "brush",   "cross_red", "help_book", "question", "card_index"};
    for (const char* name : sources) {
        QPixmap icon = RenderSvg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)),
                                 QSize(kSize, kSize));
        FImages.push_back(icon);
        FImages.push_back(Greyed(icon));
    }
}

QIcon TImageList::Icon(int Index) const {
    QIcon icon(Image(Index));
    if (Index % 2 == 0 && Index + 1 < kCount) icon.addPixmap(Image(Index + 1), QIcon::Disabled);
    return icon;
}

}  // namespace merolt
