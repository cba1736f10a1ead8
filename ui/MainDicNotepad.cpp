// The notepad: its word list per direction, its files, the document made of its entries,
// and its printout.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <vector>

#include "dictionary/Exceptions.h"
#include "dictionary/MeroltDictionary.h"
#include "folders/ProgramFolder.h"
#include "folders/UserFolders.h"
#include "richtext/EntryDocument.h"
#include "ui/EntryView.h"
#include "ui/ErrorBox.h"
#include "ui/MainDic.h"
#include "ui/NotepadForm.h"
#include "ui/NotepadList.h"
#include "ui/NotepadPrint.h"
#include "ui/PrintPreview.h"
#include "ui/QtText.h"

namespace merolt {
namespace {

// The add command keeps the list at this many words.
constexpr int kNotepadMaxWords = 20;

// A word's part of the document when there is no dictionary to ask (it could not be
// opened at start): the dictionary's own answer for a word it does not hold.
constexpr std::u16string_view kNoDefinitionFor = u"Brak definicji dla słowa ";

// Gives the text of Doc that brings no font of its own Doc's default font, explicitly, so
// that it keeps that font in another document.
void FixDefaultFont(QTextDocument& Doc) {
    const QFont font = Doc.defaultFont();
    auto complete = [&font](QTextCharFormat Format) {
        if (!Format.hasProperty(QTextFormat::FontFamilies))
            Format.setFontFamilies(QStringList{font.family()});
        if (!Format.hasProperty(QTextFormat::FontPointSize) &&
            !Format.hasProperty(QTextFormat::FontPixelSize)) {
            if (font.pixelSize() > 0)
                Format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
            else
                Format.setFontPointSize(font.pointSizeF());
        }
        return Format;
    };
    struct TRange {
        int From, Length;
        QTextCharFormat Format;
    };
    std::vector<TRange> ranges;
    QTextCursor cursor(&Doc);
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(complete(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ranges.push_back({it.fragment().position(), it.fragment().length(),
                              complete(it.fragment().charFormat())});
    }
    // Set once every fragment is known: setting formats may merge fragments.
    for (const TRange& r : ranges) {
        cursor.setPosition(r.From);
        cursor.setPosition(r.From + r.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(r.Format);
    }
}

}  // namespace

void TFormDictionary::ConnectNotepadCommands() {
    connect(ACAddToNotepad, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACAddToNotepadExecute(); }); });
    connect(ACEditNotepad, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACEditNotepadExecute(); }); });
    connect(ACPrintNotepad, &QAction::triggered, this,
            [this] { Guarded(this, [this] { ACPrintNotepadExecute(); }); });
}

QString TFormDictionary::NotepadFileName() const {
    return NotepadFolder() + (PolAng1->isChecked() ? QStringLiteral("notes_pl.dcn")
                                                   : QStringLiteral("notes_ang.dcn"));
}

QString TFormDictionary::NotepadFileToRead() const {
    const QString file = NotepadFileName();
    const QString left = ProgramFolder() + QFileInfo(file).fileName();
    // The user's file once there is one; until then the one kept in the program's folder,
    // which is read and left where it is.
    if (left != file && !QFileInfo::exists(file) && QFileInfo::exists(left)) return left;
    return file;
}

void TFormDictionary::SaveNotepad() {
    if (FormNotepad == nullptr) return;
    const QString file = NotepadFileName();
    const QString folder = QFileInfo(file).path();
    if (const int error = MakeFolder(folder))
        throw EFCreateError(QFile::encodeName(folder).toStdString(), error);
    FormNotepad->SaveToFile(file);
}

void TFormDictionary::LoadNotepadOrEmpty() {
    if (FormNotepad != nullptr) FormNotepad->LoadFromFileOrEmpty(NotepadFileToRead());
}

void TFormDictionary::ACAddToNotepadExecute() {
    if (REdit->PlainText().empty() || FormNotepad == nullptr) return;
    TNotepadWordsModel& words = FormNotepad->LBWords->Items();
    if (words.IndexOf(CurrentWord) == -1) words.Add(CurrentWord);
    // Once, whether or not a word went in: the first in sort order goes, which is the new
    // word itself when it sorts first. A longer list from a file shrinks by one a command.
    if (words.Count() > kNotepadMaxWords) words.Delete(0);
}

void TFormDictionary::ACEditNotepadExecute() {
    if (FormNotepad == nullptr) return;
    BuildNotepadDocument(FormNotepad->REDic);
    FormNotepad->exec();
}

void TFormDictionary::ACPrintNotepadExecute() {
    BuildNotepadDocument(REQR);
    QPrinter printer(QPrinter::HighResolution);
    SetUpNotepadPrinter(printer);
    // Over the notepad window when the command comes from its tool bar.
    QWidget* parent = QApplication::activeModalWidget();
    Seam<TPrintPreviewSeam>().Preview(
        parent != nullptr ? parent : this, printer, NotepadPrintTitle(),
        [this](QPrinter& Printer) { PrintNotepadDocument(*REQR->document(), Printer); });
}

void TFormDictionary::ACPrintNotepadUpdate() {
    ACPrintNotepad->setEnabled(FormNotepad != nullptr && FormNotepad->LBWords->Count() > 0);
}

void TFormDictionary::BuildNotepadDocument(QTextEdit* Target) {
    Target->setUpdatesEnabled(false);
    Target->setReadOnly(false);
    Target->clear();
    QTextCursor end(Target->document());
    const int count = FormNotepad != nullptr ? FormNotepad->LBWords->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const AnsiString& word = FormNotepad->LBWords->Items().Item(i);
        TMeroltDictionary* dict = CurrentDictionary();
        const std::u16string entry = dict != nullptr
                                         ? dict->GetDefinitionCase(AnsiToWide(word))
                                         : std::u16string(kNoDefinitionFor) + AnsiToWide(word);
        // The staging control reads the entry as the entry view does; its document is then
        // appended with all its formatting. The system clipboard is never involved.
        QTextDocument& staged = *REQRTmp->document();
        FillEntryDocument(staged, WideToAnsi(entry), REQRTmp->font());
        FixDefaultFont(staged);
        // Each entry starts a paragraph of its own, with its first paragraph's format.
        const QTextBlock first = staged.firstBlock();
        end.movePosition(QTextCursor::End);
        if (i == 0) {
            end.setBlockFormat(first.blockFormat());
            end.setBlockCharFormat(first.charFormat());
        } else {
            end.insertBlock(first.blockFormat(), first.charFormat());
        }
        end.insertFragment(QTextDocumentFragment(&staged));
    }
    Target->setReadOnly(true);
    Target->setUpdatesEnabled(true);
}

}  // namespace merolt
