#pragma once
// A scroll bar that repaints only where its handle was and is when the handle moves or
// changes size, not its whole groove. The list and the entry view get a new range or
// position on every keystroke; a groove the height of the window, painted again each
// time, cost more than the handle itself (its gradient is a fill that the raster engine
// hands to worker threads and waits for).

#include <QScrollBar>

namespace merolt {

class TScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    TScrollBar(Qt::Orientation Orientation, QWidget* Parent);

    // Where the style draws the handle now.
    QRect HandleRect() const;

  protected:
    void sliderChange(SliderChange Change) override;
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

  private:
    // Whether the style draws nothing that depends on the handle's place but the handle
    // itself, a pixel around it included.
    bool HandleOnlyRepaint() const;

    // The handle as the last paint left it on the screen; null when unknown.
    QRect FPaintedHandle;
};

}  // namespace merolt
