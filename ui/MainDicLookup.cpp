// The search box, the headword list and the entry view of the main window.

#include <QLabel>
#include <QLineEdit>

#include "EntryView.h"
#include "MainDic.h"
#include "MeroltDictionary.h"
#include "QtText.h"
#include "WordListBox.h"

namespace merolt {

void TFormDictionary::EWordChange() {
    TMeroltDictionary* dict = CurrentDictionary();
    if (dict == nullptr) return;
    if (FSearchMode) LBWords->Tag = dict->FillWordList(u"", LBWords->Items(), true);
    FSearchMode = false;
    // Only the selection moves; the list keeps its items.
    const int pos = dict->FillWordList(ToWide(EWord->text()), LBWords->Items(), false);
    LBWords->SetItemIndex(pos);
    ShowSelectedEntry(LBWords->Count() == 1);
}

void TFormDictionary::EWordKeyDown(int /*Key*/) {
    TMeroltDictionary* dict = CurrentDictionary();
    if (dict == nullptr) return;
    LBWords->Tag = dict->FillWordList(ToWide(EWord->text()), LBWords->Items(), true);
    LBWords->SetItemIndex(LBWords->Count() < 2 ? 0 : LBWords->Tag);
    ShowSelectedEntry(LBWords->Count() == 1);
}

void TFormDictionary::LBWordsClick() { ShowSelectedEntry(LBWords->Count() == 1); }

void TFormDictionary::ShowSelectedEntry(bool SingleMatch) {
    PIntro->hide();
    CurrentWord.clear();
    TMeroltDictionary* dict = CurrentDictionary();
    const int index = LBWords->ItemIndex();
    if (index == -1 || dict == nullptr) {
        SetEntryText(u"");
    } else if (SingleMatch) {
        SetEntryText(dict->GetDefinitionAt(LBWords->Tag));
        CurrentWord = WideToAnsi(dict->GetWord(LBWords->Tag));
    } else {
        if (LBWords->Count() == dict->WordCount())
            SetEntryText(dict->GetDefinitionAt(index));
        else
            SetEntryText(dict->GetDefinition(AnsiToWide(LBWords->SelectedText())));
        CurrentWord = LBWords->SelectedText();
    }
    UpdateActions();
}

void TFormDictionary::SetEntryText(const std::u16string& Text) {
    REdit->SetContent(WideToAnsi(Text));
    if (FSearchMode) HighlightSearchText();
}

}  // namespace merolt
