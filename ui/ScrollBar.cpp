#include "ui/ScrollBar.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace merolt {
namespace {

// The handle's outline reaches a pixel beyond the rectangle the style gives for it.
constexpr int kHandleOutline = 2;

}  // namespace

TScrollBar::TScrollBar(Qt::Orientation Orientation, QWidget* Parent)
    : QScrollBar(Orientation, Parent) {}

QRect TScrollBar::HandleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

bool TScrollBar::HandleOnlyRepaint() const {
    // Fusion, the style the program gets where the desktop names none, paints the groove
    // and the arrows alike wherever the handle is; other styles may draw the groove's two
    // parts either side of the handle differently, or fade the bar in and out.
    return style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

void TScrollBar::sliderChange(SliderChange Change) {
    if (Change == SliderOrientationChange || FPaintedHandle.isNull() || !HandleOnlyRepaint()) {
        QScrollBar::sliderChange(Change);
        return;
    }
    const QRect handle = HandleRect();
    if (handle == FPaintedHandle) return;
    update(FPaintedHandle.united(handle).adjusted(-kHandleOutline, -kHandleOutline, kHandleOutline,
                                                  kHandleOutline));
}

void TScrollBar::paintEvent(QPaintEvent* Event) {
    QScrollBar::paintEvent(Event);
    FPaintedHandle = HandleRect();
}

void TScrollBar::changeEvent(QEvent* Event) {
    // A new style or palette repaints the whole bar; until then the handle is not known.
    if (Event->type() == QEvent::StyleChange) FPaintedHandle = QRect();
    QScrollBar::changeEvent(Event);
}

}  // namespace merolt
