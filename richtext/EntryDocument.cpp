#include "EntryDocument.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>

#include "DocumentSink.h"
#include "EntryText.h"

namespace merolt {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// The resolution Qt gives point sizes in a document that has no paint device of its own.
double LogicalDpi() {
    if (QGuiApplication::instance() != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInchY();
    }
    return 96.0;
}

}  // namespace

QFont EntryViewFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void FillEntryDocument(QTextDocument& Doc, std::string_view Text, const QFont& ViewFont) {
    Doc.clear();
    Doc.setDefaultFont(ViewFont);
    Doc.setUndoRedoEnabled(false);
    TDocumentSink sink(Doc, LogicalDpi() / kTwipsPerInch);
    ReadEntryText(Text, sink);
}

void LayOutForView(QTextDocument& Doc, int Width) {
    Doc.setDocumentMargin(0);
    QTextFrameFormat frame = Doc.rootFrame()->frameFormat();
    frame.setLeftMargin(kEntryViewMargin);
    frame.setRightMargin(kEntryViewMargin);
    Doc.rootFrame()->setFrameFormat(frame);
    Doc.setTextWidth(Width);
}

}  // namespace merolt
