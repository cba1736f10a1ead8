// The advanced search: every entry scanned for a phrase, the results listed, the phrase
// marked in each entry shown.

#include <QAction>
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <cstdlib>

#include "dictionary/Collation.h"
#include "dictionary/MeroltDictionary.h"
#include "ui/EntryView.h"
#include "ui/ErrorBox.h"
#include "ui/InputBox.h"
#include "ui/MainDic.h"
#include "ui/QtText.h"
#include "ui/WordListBox.h"

namespace merolt {
namespace {

// The background of a marked phrase: a pale yellow (red 255, green 255, blue 183).
const QColor kSearchMarkColor(255, 255, 183);

// Gives the text Selection covers Color as its background.
void SetSelBackColor(QTextCursor& Selection, const QColor& Color) {
    QTextCharFormat format;
    format.setBackground(Color);
    Selection.mergeCharFormat(format);
}

// 8-bit text lowered through UTF-16, one code unit at a time, and back, so the length and
// every position stay as they were.
AnsiString LowerAnsi(const AnsiString& Text) {
    std::u16string wide = AnsiToWide(Text);
    for (char16_t& c : wide) c = static_cast<char16_t>(QChar::toLower(static_cast<char32_t>(c)));
    return WideToAnsi(wide);
}

// Where the style draws the bar's filled part.
QRect BarContents(const QProgressBar& Bar) {
    QStyleOptionProgressBar option;
    option.initFrom(&Bar);
    option.minimum = Bar.minimum();
    option.maximum = Bar.maximum();
    option.progress = Bar.value();
    option.textVisible = Bar.isTextVisible();
    option.state |= QStyle::State_Horizontal;
    return Bar.style()->subElementRect(QStyle::SE_ProgressBarContents, &option, &Bar);
}

// The length in pixels of the filled part of a bar Width pixels wide at Value.
int BarLength(const QProgressBar& Bar, int Width, int Value) {
    const qint64 steps = qint64(Bar.maximum()) - Bar.minimum();
    const qint64 done = qint64(Value) - Bar.minimum();
    if (steps <= 0 || done <= 0) return 0;
    return static_cast<int>(std::min(done, steps) * Width / steps);
}

// The columns either side of the filled part's end that a style may draw differently as
// the end moves (its rounded corners, its edge line).
constexpr int kBarEndMargin = 8;

// The shortest time between two paints of the bar: about a screen's refresh. Painted more
// often, the bar would show nothing more and cost more than the scan itself.
constexpr int64_t kBarFrameMs = 16;

// While a scan runs: the progress panel on show and the window taking no input; both
// undone however the scan ends, and the focus given back to the control that had it
// (disabling the window takes it away).
class TScanState {
  public:
    explicit TScanState(TFormDictionary& Form) : FForm(Form), FFocus(Form.focusWidget()) {
        FForm.PProgress->show();
        FForm.PProgress->raise();
        FForm.setEnabled(false);
        // Nothing else paints until the scan ends: the panel must be on screen first.
        FForm.repaint();
    }
    ~TScanState() {
        FForm.setEnabled(true);
        FForm.PProgress->hide();
        if (FFocus) FFocus->setFocus();
        // A scan that failed has emptied the list's selection without showing an entry.
        FForm.UpdateActions();
    }
    TScanState(const TScanState&) = delete;
    TScanState& operator=(const TScanState&) = delete;

  private:
    TFormDictionary& FForm;
    QPointer<QWidget> FFocus;
};

}  // namespace

void TFormDictionary::ConnectSearchCommands() {
    // The progress panel paints its own background, as a panel does: a repaint of the bar
    // then stops at the panel instead of repainting the (greyed) intro picture beneath.
    PProgress->setBackgroundRole(QPalette::Button);
    PProgress->setAutoFillBackground(true);
    connect(ACFindByDef, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACFindByDefExecute(ACFindByDef); }); });
}

void TFormDictionary::ACFindByDefExecute(QAction* /*Sender*/) {
    TMeroltDictionary* dict = CurrentDictionary();
    // The dictionary of this direction could not be opened at start (reported then).
    if (dict == nullptr) return;

    QString phrase = EWord->text();
    if (!Seam<TInputBoxSeam>().InputQuery(this, QStringLiteral("Wyszukiwanie zaawansowane"),
                                          QStringLiteral("Wprowadź słowo lub frazę"), phrase))
        return;

    PBSearch->setMaximum(dict->WordCount());
    FBarWidth = BarContents(*PBSearch).width();
    {
        const TScanState scanning(*this);
        FBarPaintedAt = FBarClock();
        FBarReached = BarLength(*PBSearch, FBarWidth, PBSearch->value());
        // Tag, the search box, search mode and the view change only once the scan has
        // gone through; a failing entry leaves just the list with what was found.
        LBWords->Tag = dict->SearchDefinitions(ToWide(phrase), LBWords->Items(),
                                               [this](int32_t Index) { SearchProgress(Index); });
        // Not an edit of the search box: the full list does not come back.
        if (EWord->text() != phrase) EWord->setText(phrase);
        if (LBWords->Count() > 0) LBWords->SetItemIndex(0);
        FSearchMode = true;
        ShowSelectedEntry(LBWords->Count() == 1);
    }
}

void TFormDictionary::SearchProgress(int Index) {
    // Nothing else paints during the scan, so the bar paints itself, but only when its
    // filled part changes by a pixel, no sooner than a frame after its last paint, and
    // only around the filled part's end: a repaint per entry, or of the whole bar, would
    // cost more than the scan. Until the bar is painted it looks the same at either
    // position, so the position is stored when the bar is painted, and at the last
    // entry, where it stays.
    const bool last = Index == PBSearch->maximum() - 1;
    const int after = BarLength(*PBSearch, FBarWidth, Index);
    // The clock is read once a pixel, not once an entry.
    if (after == FBarReached && !last) return;
    FBarReached = after;
    const int before = BarLength(*PBSearch, FBarWidth, PBSearch->value());
    const int64_t now = FBarClock();
    if (now - FBarPaintedAt < kBarFrameMs && !last) return;
    FBarPaintedAt = now;
    // A bar that moves by more than a chunk repaints itself whole in setValue: only the
    // part around the end is painted, below.
    PBSearch->setUpdatesEnabled(false);
    PBSearch->setValue(Index);
    PBSearch->setUpdatesEnabled(true);
    PBSearch->repaint(BarContents(*PBSearch).left() + std::min(before, after) - kBarEndMargin, 0,
                      std::abs(after - before) + 2 * kBarEndMargin, PBSearch->height());
}

void TFormDictionary::HighlightSearchText() {
    // Composed as the scan composed it, so that a phrase typed with combining marks is
    // marked where it was found.
    const QString searchText = FromWide(NormalizeNFC(ToWide(EWord->text())));
    const int length = static_cast<int>(searchText.size());
    // Both texts lowered the same way; the view's text does not change while marks are set.
    const AnsiString text = LowerAnsi(WideToAnsi(REdit->PlainText()));
    const AnsiString phrase = LowerAnsi(ToAnsi(searchText));
    QTextCursor caret = REdit->textCursor();
    caret.setPosition(caret.selectionStart());
    if (!phrase.empty()) {
        // One edit of the document for all the marks, laid out again once; the view's own
        // selection moves once, to the last mark, not through each of them.
        QTextCursor batch(REdit->document());
        batch.beginEditBlock();
        // Each occurrence, the overlapping ones too: the next look starts one character on.
        for (size_t pos = text.find(phrase); pos != AnsiString::npos;
             pos = text.find(phrase, pos + 1)) {
            QTextCursor mark = REdit->CursorForPlainRange(static_cast<int>(pos), length);
            SetSelBackColor(mark, kSearchMarkColor);
            caret.setPosition(mark.selectionStart());
        }
        batch.endEditBlock();
    }
    // No selection left; the caret at the start of the last occurrence, scrolled into view.
    REdit->setTextCursor(caret);
    REdit->ensureCursorVisible();
}

}  // namespace merolt
