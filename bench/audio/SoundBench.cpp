// What a pronunciation costs on the GUI thread: a pointer move over the entry view inside
// one hot-spot (no look-up), from one hot-spot to another (a media look-up), and a press
// that plays (the previous sound closed, the item copied out, temp.mp3 written, the
// decoder opened, playback started). Offscreen platform; SDL's dummy driver plays without
// a sound card, in real time like a real one.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "bench/common/WindowBenchMain.h"
#include "dictionary/DictionaryWriter.h"
#include "folders/ProgramFolder.h"
#include "richtext/EntryText.h"
#include "tests/common/TempDir.h"
#include "tools/dictd/Mp3Encoder.h"
#include "ui/EntryView.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

// A typical entry: headword, eight numbered senses with Polish letters, about 1.5 KB of
// RTF; the two English words of its first sense are hot-spots. The dictionary has 20,000
// other media items.
std::u16string TypicalEntry() {
    std::u16string rtf =
        u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
        u"\\f0\\fs24{\\b hello} [h\\u601?'l\\u601?\\u650?]\\par\\fs20";
    for (int i = 1; i <= 8; ++i)
        rtf += u"\\li300\\fi-300 " + std::u16string(1, char16_t(u'0' + i)) +
               u". {\\i wykrz.} cze\\'9c\\'e6, dzie\\'f1 dobry; hello there, good day\\par";
    return rtf + u"}";
}

constexpr int kOtherMedia = 20000;

// 0.6 s of a tone, encoded as the dictionaries' clips are (16 kHz mono, the mixer's own
// rate, so that nothing is resampled on the way to the device).
std::vector<uint8_t> ToneClip(double Frequency) {
    std::vector<int16_t> tone(static_cast<size_t>(0.6 * kMp3SampleRate));
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * Frequency *
                                                        static_cast<double>(i) / kMp3SampleRate));
    return EncodeMp3(tone, kMp3SampleRate);
}

// The range over the word at plain positions [From, From + Length): the cut starts one
// before FromPos.
TSoundRange RangeOver(size_t From, size_t Length) {
    return {static_cast<uint16_t>(From + 1), static_cast<uint16_t>(From + Length)};
}

class TSoundBench {
  public:
    TSoundBench() {
        const std::u16string entry = TypicalEntry();
        const std::u16string plain = EntryPlainTextOfWide(entry);
        FHello = plain.find(u"hello there");
        FThere = FHello + 6;
        TDictionaryWriter en;
        en.AddHeadword({u"hello", entry, u"hello", {RangeOver(FHello, 5), RangeOver(FThere, 5)}});
        en.AddMedia({u"hello", ToneClip(440)});
        en.AddMedia({u"there", ToneClip(660)});
        // A media table the size of a compiled dictionary's, for the look-up.
        for (int i = 0; i < kOtherMedia; ++i)
            en.AddMedia({u"word" + Utf8ToWide(std::to_string(i)), {0xFF}});
        en.SaveToFile((FDir.Path() / "ang_pl.dic").string());
        en.SaveToFile((FDir.Path() / "pl_ang.dic").string());
        fs::current_path(FDir.Path());
        SetProgramFolder(QString::fromStdString(FDir.Path().string()));
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Form = std::make_unique<TFormDictionary>();
        Form->show();
        Form->EWord->setText(QStringLiteral("hello"));
        Form->EWordChange();
    }
    ~TSoundBench() {
        Form.reset();
        SetProgramFolder(QString());
    }

    // A point over the character at plain position Pos.
    QPoint PointAt(size_t Pos) const {
        TEntryView* view = Form->REdit;
        QTextCursor at(view->document());
        at.setPosition(view->CursorForPlainRange(static_cast<int>(Pos), 1).selectionStart());
        const QRect rect = view->cursorRect(at);
        QPoint p(rect.left(), rect.center().y());
        while (view->CharFromPos(p) < static_cast<int>(Pos) && p.x() < rect.left() + 20) p.rx()++;
        return p;
    }
    void Move(const QPoint& Point) {
        QMouseEvent e(QEvent::MouseMove, Point, Point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form->REdit->viewport(), &e);
    }
    void Press(const QPoint& Point) {
        QMouseEvent e(QEvent::MouseButtonPress, Point, Point, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Form->REdit->viewport(), &e);
    }

    std::unique_ptr<TFormDictionary> Form;
    size_t FHello = 0;
    size_t FThere = 0;

  private:
    test::TTempDir FDir;
};

TSoundBench& Bench() {
    static TSoundBench* bench = [] {
        auto* made = new TSoundBench;
        bench::AtEnd([made] { delete made; });
        return made;
    }();
    return *bench;
}

void BM_PointerMoveWithinHotSpot(benchmark::State& State) {
    TSoundBench& b = Bench();
    const QPoint a = b.PointAt(b.FHello + 1);
    const QPoint c = b.PointAt(b.FHello + 3);
    b.Move(a);
    for (auto _ : State) {
        b.Move(c);
        b.Move(a);
    }
    State.SetItemsProcessed(2 * State.iterations());
    if (b.Form->FMediaName != "hello") State.SkipWithError("not over the hot-spot");
}
BENCHMARK(BM_PointerMoveWithinHotSpot)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveBetweenHotSpots(benchmark::State& State) {
    TSoundBench& b = Bench();
    const QPoint hello = b.PointAt(b.FHello + 2);
    const QPoint there = b.PointAt(b.FThere + 2);
    for (auto _ : State) {
        b.Move(hello);
        b.Move(there);
    }
    State.SetItemsProcessed(2 * State.iterations());
    if (b.Form->FMediaName != "there") State.SkipWithError("not over the hot-spot");
}
BENCHMARK(BM_PointerMoveBetweenHotSpots)->Unit(benchmark::kMicrosecond);

void BM_PressToPlaying(benchmark::State& State) {
    TSoundBench& b = Bench();
    const QPoint hello = b.PointAt(b.FHello + 2);
    b.Move(hello);
    for (auto _ : State) b.Press(hello);
    if (!b.Form->FPlayer) State.SkipWithError("no player");
}
BENCHMARK(BM_PressToPlaying)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merolt
