#pragma once
// The print preview is a modal window with a message loop of its own: the program opens
// it through this seam (ui/Seam.h), and tests install one that draws the pages into a
// file instead, without a window ever blocking them.

#include <QString>
#include <functional>

#include "ui/Seam.h"

class QPrinter;
class QWidget;

namespace merolt {

class TPrintPreviewSeam {
  public:
    virtual ~TPrintPreviewSeam() = default;
    // Shows the pages that Paint draws on Printer in a maximized preview window (most of
    // the screen where nothing maximizes it) captioned Caption, from which the user prints;
    // returns when that window has been closed.
    virtual void Preview(QWidget* Parent, QPrinter& Printer, const QString& Caption,
                         const std::function<void(QPrinter&)>& Paint) = 0;
    static TPrintPreviewSeam& Real();
};

}  // namespace merolt
