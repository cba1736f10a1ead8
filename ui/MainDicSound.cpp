// Pronunciations: the sound player, the hot-spots of the entry view with the hand pointer
// over those that have a recording, and the playing of a recording through the scratch
// file temp.mp3.

#include <unistd.h>
#include <QFile>
#include <QMouseEvent>
#include <QScopeGuard>
#include <algorithm>

#include "audio/QPlayer.h"
#include "dictionary/Exceptions.h"
#include "dictionary/MeroltDictionary.h"
#include "dictionary/Streams.h"
#include "folders/UserFolders.h"
#include "ui/EntryView.h"
#include "ui/ErrorBox.h"
#include "ui/MainDic.h"

namespace merolt {
namespace {

// The second press of a double click reaches the view as a double-click event; it is a
// press like any other, and the view reports it as one.
class TDoubleClickPress : public QObject {
  public:
    explicit TDoubleClickPress(TEntryView* View) : QObject(View->viewport()), FView(View) {
        View->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == FView->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            emit FView->MouseDown(mouse->button(), mouse->position().toPoint());
        }
        return false;
    }

  private:
    TEntryView* FView;
};

}  // namespace

void TFormDictionary::TPlayerDeleter::operator()(TPlayer* Player) const {
    delete Player;
}

void TFormDictionary::CreatePlayer() {
    connect(REdit, &TEntryView::MouseMove, this,
            [this](const QPoint& Point) { Guarded(this, [&] { REditMouseMove(Point); }); });
    connect(REdit, &TEntryView::MouseDown, this,
            [this](Qt::MouseButton Button, const QPoint& Point) {
                Guarded(this, [&] { REditMouseDown(Button, Point); });
            });
    new TDoubleClickPress(REdit);
    // The player never raises: without a sound device it stays silent.
    FPlayer.reset(new TPlayer);
}

void TFormDictionary::DestroyPlayer() {
    FPlayer.reset();
}

std::string TFormDictionary::TempSoundFileName() const {
    return QFile::encodeName(ScratchFolder() + QStringLiteral("temp.mp3")).toStdString();
}

void TFormDictionary::PlayCurrentSound() {
    TMemoryStream buffer;
    // The playing sound keeps temp.mp3 open: it is stopped and let go of before the file
    // is touched.
    if (FPlayer) FPlayer->Close();
    TMeroltDictionary* dict = CurrentDictionary();
    if (dict != nullptr) dict->ExtractMedia(FMediaName, &buffer, false);
    const std::string fileName = TempSoundFileName();
    if (const int error = MakeFolder(ScratchFolder()))
        throw EFCreateError(QFile::encodeName(ScratchFolder()).toStdString(), error);
    ::unlink(fileName.c_str());  // no such file: nothing to delete
    {
        TFileStream file(fileName, fmCreate);
        file.WriteBuffer(buffer.Bytes().data(), static_cast<int32_t>(buffer.Bytes().size()));
    }
    if (FPlayer) {
        FPlayer->Open(fileName);
        FPlayer->Play();
    }
}

void TFormDictionary::REditMouseMove(const QPoint& Point) {
    bool hand = false;
    // The pointer takes its shape and the name is remembered also when a step fails.
    const auto finally = qScopeGuard([this, &hand] {
        REdit->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        FLastMediaName = FMediaName;
    });
    const int pos = REdit->CharFromPos(Point);
    if (pos < 0) return;
    TMeroltDictionary* dict = CurrentDictionary();
    TSoundRange range;
    if (dict == nullptr || !FEntrySounds.FindRange(pos, range)) {
        FMediaName.clear();
        return;
    }
    FMediaName = CutMediaName(WideToAnsi(REdit->PlainText()), range);
    // Within one hot-spot the dictionary is asked once.
    const bool handShown = REdit->viewport()->cursor().shape() == Qt::PointingHandCursor;
    hand = (FMediaName == FLastMediaName && handShown) ||
           dict->ExtractMedia(FMediaName, nullptr, true);
}

void TFormDictionary::REditMouseDown(Qt::MouseButton /*Button*/, const QPoint& /*Point*/) {
    // Every button plays: the hand says that FMediaName names an item.
    if (REdit->viewport()->cursor().shape() == Qt::PointingHandCursor) PlayCurrentSound();
}

}  // namespace merolt
