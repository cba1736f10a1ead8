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

// Replaces Doc's content with the entry Text (RTF or plain, as ReadEntryText decides),
// ViewFont as its default font. Indents follow the screen's logical resolution, as the
// point sizes of the fonts do. Doc's margins and width are left to the caller.
void FillEntryDocument(QTextDocument& Doc, std::string_view Text, const QFont& ViewFont);

// The view's margins between its edges and the text, left and right, in pixels.
constexpr int kEntryViewMargin = 15;

// Lays Doc out as the view shows it, Width pixels wide with kEntryViewMargin on either
// side. Call after FillEntryDocument, which resets the margins.
void LayOutForView(QTextDocument& Doc, int Width);

}  // namespace merolt
