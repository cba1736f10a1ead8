// The main window's moments that users feel: from creation to the window shown with both
// dictionaries, from a keystroke in the search box to the entry laid out in the view, and
// from Enter to the entry laid out. Runs on the offscreen platform. Uses the compiled dictionaries
// in the program's folder (build/bin, made by ./run.sh) when they are there, else dictionaries of
// the same size made here.

#include <benchmark/benchmark.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <filesystem>
#include <random>

#include "dictionary/DictionaryWriter.h"
#include "ui/EntryView.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

namespace fs = std::filesystem;

std::u16string RandomWord(std::mt19937& Rng) {
    static const std::u16string letters = u"aąbcćdeęfghijklłmnńoóprsśtuwyzźż";
    std::uniform_int_distribution<int> len(3, 11);
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    std::u16string w;
    for (int i = len(Rng); i > 0; --i) w += letters[pick(Rng)];
    return w;
}

void WriteSynthetic(const fs::path& File, int Count, unsigned Seed) {
    std::mt19937 rng(Seed);
    TDictionaryWriter w;
    for (int i = 0; i < Count; ++i) {
        std::u16string head = RandomWord(rng);
        std::u16string body;
        for (int k = 0; k < 12; ++k) body += RandomWord(rng) + u" ";
        w.AddHeadword(
            {head,
             u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
             u"\\f0\\fs24{\\b " +
                 head + u"}\\par{\\i rzecz.} " + body + u"\\par 1. " + body + u"}",
             head + u" " + body,
             {}});
    }
    w.SortHeadwords();
    w.SaveToFile(File.string());
}

// The folder holding ang_pl.dic and pl_ang.dic, made the current folder.
const fs::path& DictionaryFolder() {
    static const fs::path dir = [] {
        fs::path bin = fs::path(BENCH_PROGRAM_FOLDER);
        if (fs::exists(bin / "ang_pl.dic") && fs::exists(bin / "pl_ang.dic")) return bin;
        fs::path tmp = fs::temp_directory_path() / "merolt-bench-window";
        fs::create_directories(tmp);
        if (!fs::exists(tmp / "ang_pl.dic")) WriteSynthetic(tmp / "ang_pl.dic", 16362, 1);
        if (!fs::exists(tmp / "pl_ang.dic")) WriteSynthetic(tmp / "pl_ang.dic", 36373, 2);
        return tmp;
    }();
    fs::current_path(dir);
    return dir;
}

void BM_StartToShown(benchmark::State& State) {
    State.SetLabel(DictionaryFolder().string());
    for (auto _ : State) {
        TFormDictionary form;
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.LBWords->Count());
        State.PauseTiming();
        form.close();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_KeystrokeToLayout(benchmark::State& State) {
    DictionaryFolder();
    TFormDictionary form;
    form.ACSetAng->trigger();  // pl_ang.dic, the larger one
    form.show();
    QApplication::processEvents();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> letter(0, 25);
    for (auto _ : State) {
        State.PauseTiming();
        form.EWord->clear();
        const QString key(QChar(u'a' + letter(rng)));
        State.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(form.EWord, &press);
        // Laid out at the view's width, as it is painted.
        benchmark::DoNotOptimize(form.REdit->document()->documentLayout()->documentSize());
    }
}
BENCHMARK(BM_KeystrokeToLayout)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the window does with one key of "house" typed and taken back again (h o u s e,
// then five Backspaces, in turn), English headwords: the look-up, the entry laid out and
// every change painted by the raster engine into the window's backing store, as on the
// screen less the copy to the display. Between two keys nothing is left to paint.
void BM_KeystrokeToPainted(benchmark::State& State) {
    DictionaryFolder();
    TFormDictionary form;
    form.show();
    QApplication::processEvents();
    const QString word = QStringLiteral("house");
    int step = 0;
    for (auto _ : State) {
        const int at = step++ % (2 * word.size());
        if (at < word.size()) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(word[at]));
            QApplication::sendEvent(form.EWord, &press);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(form.EWord, &press);
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeToPainted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The raster engine alone: the whole window (783 x 534 pixels of client area, an entry on
// show) painted into an image.
void BM_WholeWindowPainted(benchmark::State& State) {
    DictionaryFolder();
    TFormDictionary form;
    form.show();
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("h"));
    QApplication::sendEvent(form.EWord, &press);
    QApplication::processEvents();
    QImage image(form.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WholeWindowPainted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Enter on Text, from the key to the entry laid out, Polish or English headwords. On a
// headword the list narrows to it; on an inflected form (domu, children) it narrows to the
// base form's headword where a word-forms file lies beside the dictionary, and is
// refilled with every headword where none does.
void BM_EnterToLayout(benchmark::State& State, const char* Text, bool Polish) {
    DictionaryFolder();
    TFormDictionary form;
    if (Polish) form.ACSetAng->trigger();
    form.show();
    QApplication::processEvents();
    form.EWord->setText(QString::fromUtf8(Text));
    for (auto _ : State) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form.EWord, &press);
        benchmark::DoNotOptimize(form.REdit->document()->documentLayout()->documentSize());
    }
    State.SetLabel(FromAnsi(form.CurrentWord).toStdString());
}
BENCHMARK_CAPTURE(BM_EnterToLayout, pl_headword, "dom", true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_EnterToLayout, pl_form, "domu", true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_EnterToLayout, en_form, "children", false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace merolt
