#pragma once
// What a web view has drawn. The view draws through a Qt Quick widget that keeps the last
// picture it rendered while it is hidden, and shows it again when it is shown, until the
// page's next frame has reached it; the page's own signals (its title, a script's answer)
// can come before that frame does.

#include <QObject>
#include <QPointer>
#include <functional>

class QQuickWidget;
class QWidget;

namespace merolt {

class TPictureWatch : public QObject {
    Q_OBJECT
  public:
    explicit TPictureWatch(QWidget* View);

    // Calls Then once the view's picture is black all over: at once when it already is or
    // when the view has drawn nothing yet, else after a rendering that left it black. A
    // second call before that takes the first one's place.
    void WhenBlack(std::function<void()> Then);

  private:
    void Check();

    QWidget* FView;
    QPointer<QQuickWidget> FWatched;
    std::function<void()> FThen;
};

}  // namespace merolt
