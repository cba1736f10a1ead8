#pragma once
// The notepad's printout: its page set-up, and the notepad document laid out on the
// printer's pages. The preview and the tests go through the same two functions, so what
// the tests check on paper is what the user gets.

#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

namespace merolt {

// The caption of the print preview and the name of the print job.
QString NotepadPrintTitle();

// A4 portrait, 10 mm margins on all sides, one copy, all pages, no duplex, the printer's
// own paper bin, the job named after the printout.
void SetUpNotepadPrinter(QPrinter& Printer);

// A copy of Doc laid out page by page inside Printer's margins, with no margin of its own;
// its pageCount() is the number of pages the printout has.
std::unique_ptr<QTextDocument> LayOutForPrinter(const QTextDocument& Doc, const QPrinter& Printer);

// Prints Doc over as many pages as it needs, in the page range Printer asks for, with no
// header, footer or page number.
void PrintNotepadDocument(const QTextDocument& Doc, QPrinter& Printer);

}  // namespace merolt
