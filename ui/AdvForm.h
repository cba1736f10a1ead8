#pragma once
// The course presentation window: a borderless, maximized black window with one movie of
// the school's in the middle and the close picture in its top-right corner. Created by
// ShowCoursePresentation for one showing, shown modally, destroyed when it closes.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;

namespace merolt {

class TShockwaveFlash;

// A colour value with red in the lowest byte, green in the next and blue in the third as
// six upper-case hexadecimal digits in the order red, green, blue ("000000" for black).
// Defined for 0 to FFFFFF.
QString ColorToHex(uint32_t Color);
// Exchanges the characters at the 1-based positions Pos1 and Pos2 of Text; a position
// outside the text leaves it as it is.
void SwapChars(QString& Text, int Pos1, int Pos2);

// The close picture of both presentation windows: a red cross in a circle, 20 x 20.
QPixmap ClosePicture();
// The window's design: no border, caption "O kursie...", black, maximized (placed over the
// whole screen, which a desktop without a window manager does not do by itself).
void DesignPresentationWindow(QWidget* Window);

class TFormAdv : public QDialog {
    Q_OBJECT
  public:
    explicit TFormAdv(QWidget* Parent = nullptr);

    // Controls, in their order (the panel above the movie).
    TShockwaveFlash* SWF1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    // "Ładowanie…" in the middle of the movie area while the movie is on its way.
    QLabel* Label1 = nullptr;

    // The full path of the movie to play; set once, before the window is shown.
    void SetMovieFile(const QString& MovieFile);
    QString MovieFile() const { return FMovieFile; }

    void FormShow();
    void FormResize();
    void Image1Click();

  protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QString FMovieFile;
};

// The presentation on show, null between showings.
extern TFormAdv* FormAdv;

}  // namespace merolt
