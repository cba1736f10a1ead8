#include "ui/PrintPreview.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace merolt {
namespace {

class TRealPrintPreview : public TPrintPreviewSeam {
  public:
    void Preview(QWidget* Parent, QPrinter& Printer, const QString& Caption,
                 const std::function<void(QPrinter&)>& Paint) override {
        QPrintPreviewDialog dialog(&Printer, Parent);
        dialog.setWindowTitle(Caption);
        // Called for the preview's pages and again for the printer the user prints on.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&Paint](QPrinter* Target) { Paint(*Target); });
        // Most of the screen, centred, where no window manager maximises it.
        if (const QScreen* screen =
                Parent != nullptr ? Parent->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect own(0, 0, area.width() * 9 / 10, area.height() * 9 / 10);
            own.moveCenter(area.center());
            dialog.setGeometry(own);
        }
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.exec();
    }
};

}  // namespace

TPrintPreviewSeam& TPrintPreviewSeam::Real() {
    static TRealPrintPreview real;
    return real;
}

}  // namespace merolt
