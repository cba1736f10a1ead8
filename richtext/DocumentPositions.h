#pragma once
// Between the two ways of counting a position in the entry view: the QTextDocument's
// (one position per block break) and the view's plain text (each paragraph break the two
// characters CR LF), in which hot-spot ranges and search marks are given.

#include <string>

class QTextDocument;

namespace merolt {

// The plain-text position of a document position. A position on a block break maps to
// the CR of its CR LF. Out-of-range positions are clamped to the document.
int PlainFromDocumentPosition(const QTextDocument& Doc, int DocPos);

// The document position of a plain-text position. Both characters of a CR LF map to the
// block break. Out-of-range positions are clamped to the text.
int DocumentFromPlainPosition(const QTextDocument& Doc, int PlainPos);

// The document's text counted the plain-text way: CR LF between blocks, U+000B for a
// line separator, every other character as the document holds it.
std::u16string DocumentPlainText(const QTextDocument& Doc);

}  // namespace merolt
