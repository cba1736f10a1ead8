#include "flash/engine/PictureWatch.h"

#include <QImage>
#include <QPixmap>
#include <QQuickWidget>
#include <QQuickWindow>
#include <utility>

namespace merolt {
namespace {

// The picture the widget shows, as it would paint it now; no new rendering is made for it.
bool ShowsBlack(QWidget& Drawing) {
    const QImage picture = Drawing.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0) return false;
    }
    return true;
}

}  // namespace

TPictureWatch::TPictureWatch(QWidget* View) : QObject(View), FView(View) {}

void TPictureWatch::WhenBlack(std::function<void()> Then) {
    FThen = std::move(Then);
    QQuickWidget* drawing = FView->findChild<QQuickWidget*>();
    if (drawing != nullptr && drawing != FWatched) {
        FWatched = drawing;
        // Queued: the picture is looked at once the rendering is over.
        connect(drawing->quickWindow(), &QQuickWindow::afterRendering, this, &TPictureWatch::Check,
                Qt::QueuedConnection);
    }
    if (drawing == nullptr || ShowsBlack(*drawing)) std::exchange(FThen, {})();
}

void TPictureWatch::Check() {
    if (FThen && !FWatched.isNull() && ShowsBlack(*FWatched)) std::exchange(FThen, {})();
}

}  // namespace merolt
