#include "EntryView.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextFrame>

#include "DocumentPositions.h"
#include "EntryDocument.h"

namespace merolt {

TEntryView::TEntryView(QWidget* Parent) : QTextEdit(Parent) {
    setReadOnly(true);
    // Selectable by mouse only: the keyboard never gets a caret to move, so none blinks.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFont(EntryViewFont());
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setUndoRedoEnabled(false);
}

void TEntryView::SetContent(const AnsiString& Text) {
    setUpdatesEnabled(false);
    QTextDocument* doc = document();
    FillEntryDocument(*doc, Text, EntryViewFont());
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setLeftMargin(kMargin);
    root.setRightMargin(kMargin);
    root.setTopMargin(1);
    root.setBottomMargin(1);
    doc->rootFrame()->setFrameFormat(root);
    setUpdatesEnabled(true);
}

std::u16string TEntryView::PlainText() const { return DocumentPlainText(*document()); }

int TEntryView::CharFromPos(const QPoint& Point) const {
    const QPointF docPoint(Point.x() + horizontalScrollBar()->value(),
                           Point.y() + verticalScrollBar()->value());
    const int docPos = document()->documentLayout()->hitTest(docPoint, Qt::FuzzyHit);
    if (docPos < 0) return -1;
    return PlainFromDocumentPosition(*document(), docPos);
}

QTextCursor TEntryView::CursorForPlainRange(int From, int Length) const {
    QTextCursor c(document());
    c.setPosition(DocumentFromPlainPosition(*document(), From));
    c.setPosition(DocumentFromPlainPosition(*document(), From + Length), QTextCursor::KeepAnchor);
    return c;
}

void TEntryView::mousePressEvent(QMouseEvent* Event) {
    QTextEdit::mousePressEvent(Event);
    emit MouseDown(Event->button(), Event->position().toPoint());
}

void TEntryView::mouseMoveEvent(QMouseEvent* Event) {
    QTextEdit::mouseMoveEvent(Event);
    emit MouseMove(Event->position().toPoint());
}

}  // namespace merolt
