#include "ui/EntryView.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "richtext/DocumentPositions.h"
#include "richtext/EntryDocument.h"
#include "ui/ScrollBar.h"

namespace merolt {

TEntryView::TEntryView(QWidget* Parent) : QTextEdit(Parent) {
    setReadOnly(true);
    // Selectable by mouse only: the keyboard never gets a caret to move, so none blinks.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setVerticalScrollBar(new TScrollBar(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFont(EntryViewFont());
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    setUndoRedoEnabled(false);

    // The base-form line: the view's font and white, the entry's left margin, a muted
    // colour, a hairline under it; above the viewport, so the entry below keeps its
    // positions.
    FFormLine = new QLabel(this);
    FFormLine->setObjectName(QStringLiteral("FormLine"));
    FFormLine->setFont(EntryViewFont());
    FFormLine->setTextFormat(Qt::PlainText);
    FFormLine->setAutoFillBackground(true);
    FFormLine->setStyleSheet(QStringLiteral("QLabel { background: white; color: #505050; "
                                            "border-bottom: 1px solid #d8d8d8; "
                                            "padding: 3px %1px 3px %1px; }")
                                 .arg(kMargin));
    FFormLine->hide();

    // The view's repaints go through RepaintContents, so that a new entry repaints only
    // as far down as the old or the new one reaches, not the blank below them. The
    // control that lays the document out for the view is the document's owner.
    // Where that control cannot be found, the view repaints as Qt's text view does, the
    // whole of it for each entry.
    QObject* control = document()->parent();
    if (control != nullptr && disconnect(control, SIGNAL(updateRequest(QRectF)), this, nullptr))
        connect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(RepaintContents(QRectF)));
}

void TEntryView::RepaintContents(const QRectF& Rect) {
    if (FFilling) return;
    if (!Rect.isValid()) {
        viewport()->update();
        return;
    }
    const int x = isRightToLeft()
                      ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                      : horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    const QRectF visible(x, y, viewport()->width(), viewport()->height());
    const QRect dirty = Rect.intersected(visible).toAlignedRect();
    if (!dirty.isEmpty()) viewport()->update(dirty.translated(-x, -y));
}

int TEntryView::ContentBottom() const {
    // A glyph may reach a pixel or two below its line.
    constexpr int kOverhang = 3;
    const qreal bottom = document()->documentLayout()->documentSize().height() -
                         verticalScrollBar()->value() + kOverhang;
    return qBound(0, qCeil(bottom), viewport()->height());
}

void TEntryView::SetFormLine(const QString& Line) {
    FFormLine->setText(Line);
    FFormLine->setVisible(!Line.isEmpty());
    setViewportMargins(0, Line.isEmpty() ? 0 : FFormLine->sizeHint().height(), 0, 0);
    PlaceFormLine();
}

QString TEntryView::FormLine() const {
    return FFormLine->isVisibleTo(this) ? FFormLine->text() : QString();
}

void TEntryView::PlaceFormLine() {
    const QRect area = viewport()->geometry();
    FFormLine->setGeometry(area.left(), frameWidth(), area.width(), FFormLine->sizeHint().height());
}

void TEntryView::resizeEvent(QResizeEvent* Event) {
    QTextEdit::resizeEvent(Event);
    PlaceFormLine();
}

void TEntryView::SetContent(const AnsiString& Text) {
    // The fill sets the view's margins and builds the document in one edit block, so the
    // view lays it out once. Then only the text's area is repainted, as far down as the
    // old entry or the new one reaches: the blank below both, the frame and the scroll
    // bar (which repaints its handle itself) stay as they are. (An entry scrolled down
    // fills the view to its bottom, so the view scrolling back with the new one is
    // covered.)
    const int oldBottom = ContentBottom();
    FFilling = true;
    FillEntryDocument(*document(), Text, EntryViewFont());
    FFilling = false;
    viewport()->update(0, 0, viewport()->width(), std::max(oldBottom, ContentBottom()));
}

std::u16string TEntryView::PlainText() const {
    return DocumentPlainText(*document());
}

int TEntryView::CharFromPos(const QPoint& Point) const {
    const QPointF docPoint(Point.x() + horizontalScrollBar()->value(),
                           Point.y() + verticalScrollBar()->value());
    // The hit test gives the cursor position nearest to the point, which lies after the
    // character when the point is on its right half; the position wanted is that of the
    // character under the point.
    int docPos = document()->documentLayout()->hitTest(docPoint, Qt::FuzzyHit);
    if (docPos < 0) return -1;
    const QTextBlock block = document()->findBlock(docPos);
    if (block.isValid() && docPos > block.position()) {
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(docPos - block.position());
        if (line.isValid()) {
            const qreal x = layout->position().x() + line.cursorToX(docPos - block.position());
            if (x > docPoint.x() && docPos - 1 >= block.position() + line.textStart()) --docPos;
        }
    }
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
