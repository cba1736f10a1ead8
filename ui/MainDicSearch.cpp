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

#include "EntryView.h"
#include "ErrorBox.h"
#include "InputBox.h"
#include "MainDic.h"
#include "MeroltDictionary.h"
#include "QtText.h"
#include "WordListBox.h"

namespace merolt {
namespace {

// The background of a marked phrase: a pale yellow (red 255, green 255, blue 183).
const QColor kSearchMarkColor(255, 255, 183);

// Gives the control's current selection Color as its background.
void SetSelBackColor(QTextEdit& Edit, const QColor& Color) {
    QTextCharFormat format;
    format.setBackground(Color);
    QTextCursor selection = Edit.textCursor();
    selection.mergeCharFormat(format);
}

// 8-bit text lowered as the window always lowered it: through UTF-16, one code unit at a
// time, and back, so the length and every position stay as they were.
AnsiString LowerAnsi(const AnsiString& Text) {
    std::u16string wide = AnsiToWide(Text);
    for (char16_t& c : wide) c = static_cast<char16_t>(QChar::toLower(static_cast<char32_t>(c)));
    return WideToAnsi(wide);
}

// The width in pixels over which the style draws the bar's filled part.
int BarContentsWidth(const QProgressBar& Bar) {
    QStyleOptionProgressBar option;
    option.initFrom(&Bar);
    option.minimum = Bar.minimum();
    option.maximum = Bar.maximum();
    option.progress = Bar.value();
    option.textVisible = Bar.isTextVisible();
    option.state |= QStyle::State_Horizontal;
    return Bar.style()->subElementRect(QStyle::SE_ProgressBarContents, &option, &Bar).width();
}

// The length in pixels of the filled part of a bar Width pixels wide at Value.
int BarLength(const QProgressBar& Bar, int Width, int Value) {
    const qint64 steps = qint64(Bar.maximum()) - Bar.minimum();
    const qint64 done = qint64(Value) - Bar.minimum();
    if (steps <= 0 || done <= 0) return 0;
    return static_cast<int>(std::min(done, steps) * Width / steps);
}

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
    if (!InputBoxSeam().InputQuery(this, QStringLiteral("Wyszukiwanie zaawansowane"),
                                   QStringLiteral("Wprowadź słowo lub frazę"), phrase))
        return;

    PBSearch->setMaximum(dict->WordCount());
    FBarWidth = BarContentsWidth(*PBSearch);
    {
        const TScanState scanning(*this);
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
    // filled part grows by a pixel: a repaint per entry would cost more than the scan.
    const int before = BarLength(*PBSearch, FBarWidth, PBSearch->value());
    PBSearch->setValue(Index);
    if (BarLength(*PBSearch, FBarWidth, PBSearch->value()) != before) PBSearch->repaint();
}

void TFormDictionary::HighlightSearchText() {
    const QString searchText = EWord->text();
    // Both texts lowered the same way; the view's text does not change while marks are set.
    const AnsiString text = LowerAnsi(WideToAnsi(REdit->PlainText()));
    const AnsiString phrase = LowerAnsi(ToAnsi(searchText));
    if (!phrase.empty()) {
        // Each occurrence, the overlapping ones too: the next look starts one character on.
        for (size_t pos = text.find(phrase); pos != AnsiString::npos; pos = text.find(phrase, pos + 1)) {
            REdit->setTextCursor(REdit->CursorForPlainRange(static_cast<int>(pos),
                                                            static_cast<int>(searchText.size())));
            SetSelBackColor(*REdit, kSearchMarkColor);
        }
    }
    // No selection left on show; the caret at the start of the last occurrence, in view.
    QTextCursor caret = REdit->textCursor();
    caret.setPosition(caret.selectionStart());
    REdit->setTextCursor(caret);
    REdit->ensureCursorVisible();
}

}  // namespace merolt
