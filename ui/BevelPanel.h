#pragma once
// A panel with the classic pair of one-pixel bevels: an outer and an inner frame, each
// raised (light over dark), lowered (dark over light) or absent. The panel's children are
// placed in its own coordinates, bevels included.

#include <QWidget>

namespace merolt {

enum TBevelCut : int { bvNone, bvLowered, bvRaised };

class TBevelPanel : public QWidget {
  public:
    explicit TBevelPanel(QWidget* Parent = nullptr);

    void SetBevels(TBevelCut Inner, TBevelCut Outer);
    TBevelCut BevelInner() const { return FBevelInner; }
    TBevelCut BevelOuter() const { return FBevelOuter; }

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
};

}  // namespace merolt
