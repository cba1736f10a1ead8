#pragma once
// The entry view: a read-only rich-text view of one entry. The user can select and copy
// but never gets a text cursor; the pointer is the arrow unless a hot-spot makes it a
// hand. Positions given to and taken from the view are those of its plain text, where
// each paragraph break counts as the two characters CR LF.

#include <QTextEdit>

class QLabel;
#include <string>

#include "dictionary/CodePage.h"

namespace merolt {

class TEntryView : public QTextEdit {
    Q_OBJECT
  public:
    explicit TEntryView(QWidget* Parent);

    // The 8-bit entry text (RTF or plain) becomes the view's whole content, with the
    // view's margins; any marking goes with the old content.
    void SetContent(const AnsiString& Text);

    // One line above the entry, outside its text (positions and hot-spots stay the
    // entry's): the typed form and the base form whose entry is shown ("domu → dom").
    // An empty Line takes it away.
    void SetFormLine(const QString& Line);
    QString FormLine() const;
    const QLabel* FormLineLabel() const { return FFormLine; }

    // The plain text, CR LF between paragraphs, one UTF-16 unit per position.
    std::u16string PlainText() const;
    // The plain-text position of the character nearest to a point of the viewport.
    int CharFromPos(const QPoint& Point) const;
    // Document cursor over the plain-text positions [From, From + Length).
    QTextCursor CursorForPlainRange(int From, int Length) const;

    static constexpr int kMargin = 15;

  signals:
    void MouseDown(Qt::MouseButton Button, const QPoint& Point);
    void MouseMove(const QPoint& Point);

  protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private slots:
    // The document's requests to repaint a part of it, in document coordinates.
    void RepaintContents(const QRectF& Rect);

  private:
    void PlaceFormLine();
    // How far down the viewport the document reaches, in viewport pixels.
    int ContentBottom() const;

    QLabel* FFormLine = nullptr;
    // True while SetContent replaces the document: it repaints what changed itself.
    bool FFilling = false;
};

}  // namespace merolt
