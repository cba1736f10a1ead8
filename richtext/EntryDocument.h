#pragma once
// The entry view's document, built from the 8-bit entry text the view receives: what the
// window shows, what `dicq png` renders and what the benchmark lays out.

#include <QFont>
#include <string_view>

class QTextDocument;

namespace merolt {

// The view's own font ("MS Sans Serif", 11 pixels high): what plain-text entries and the
// messages show in, and what RTF leaves unset falls back to. The font configuration
// maps the face to a sans-serif one.
QFont EntryViewFont();

// Maps the Windows faces the view and the entries name ("MS Sans Serif", Arial, Times New
// Roman) to fonts a Linux desktop has, for the whole process. What the window does at
// start; tools that render entries without the window call it too.
void InstallEntryFontSubstitutes();

// Replaces Doc's content with the entry Text (RTF or plain, as ReadEntryText decides),
// ViewFont as its default font, with the view's margins. Indents and tab stops follow the
// screen's logical resolution, as the point sizes of the fonts do. The width is left to
// the caller (a QTextEdit sets it to its own).
void FillEntryDocument(QTextDocument& Doc, std::string_view Text, const QFont& ViewFont);

// The view's margins between its edges and the text, in pixels: 15 left and right, and
// the one pixel the view keeps above and below.
constexpr int kEntryViewMargin = 15;
constexpr int kEntryViewTopMargin = 1;

// Gives Doc the view's margins; FillEntryDocument does it for its documents.
void SetEntryViewMargins(QTextDocument& Doc);

// Lays Doc out, now, as the view shows it when the view is Width pixels wide.
void LayOutForView(QTextDocument& Doc, int Width);

}  // namespace merolt
