#include "ui/EntryView.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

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
    // view lays it out once. Only the text's area is repainted after it: the frame and
    // the scroll bar (which repaints its handle itself) stay as they are.
    viewport()->setUpdatesEnabled(false);
    FillEntryDocument(*document(), Text, EntryViewFont());
    viewport()->setUpdatesEnabled(true);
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
