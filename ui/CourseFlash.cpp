#include "ui/CourseFlash.h"

#include <QLabel>

#include "flash/ShockwaveFlash.h"
#include "folders/ProgramFolder.h"
#include "ui/AdvForm.h"
#include "ui/ErrorBox.h"

namespace merolt {

TFCourseFlash* FCourseFlash = nullptr;

namespace {

constexpr uint32_t clBlack = 0x000000;

}  // namespace

TFCourseFlash::TFCourseFlash(QWidget* Parent) : QWidget(Parent, Qt::Window) {
    setObjectName(QStringLiteral("FCourseFlash"));
    SWF = new TShockwaveFlash(this);
    SWF->setObjectName(QStringLiteral("SWF"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ClosePicture());
    Image1->resize(Image1->pixmap().size());
    DesignPresentationWindow(this);
    Guarded(this, [this] { FormCreate(); });
}

// Whether the file exists is not tested: the control is given the path all the same.
void TFCourseFlash::FormCreate() {
    SWF->LoadMovie(0, ProgramFolder() + QStringLiteral("o_kursie.swf"));
    SWF->SetBGColor(ColorToHex(clBlack));
    SWF->Stop();
    SWF->SetLoop(false);
    SWF->StopPlay();
}

void TFCourseFlash::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Image1->move(width() - Image1->width(), 0);
    Image1->raise();
}

}  // namespace merolt
