// Qt's own texts in the program's windows are Polish, under the program's application
// set-up: the standard buttons of message boxes, the entry view's context menu, and the
// notepad's print preview with its page set-up.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "tests/ui/NotepadTestFixture.h"
#include "ui/AppTitle.h"
#include "ui/EntryView.h"
#include "ui/NotepadPrint.h"

namespace merolt {
namespace {

// Every text a person can read in Window: captions, actions with their tips, buttons,
// labels and group titles.
QStringList TextsOf(const QWidget& Window) {
    QStringList texts{Window.windowTitle()};
    for (const QAction* a : Window.findChildren<QAction*>()) texts << a->text() << a->toolTip();
    for (const QAbstractButton* b : Window.findChildren<QAbstractButton*>()) texts << b->text();
    for (const QLabel* l : Window.findChildren<QLabel*>()) texts << l->text();
    for (const QGroupBox* g : Window.findChildren<QGroupBox*>()) texts << g->title();
    texts.removeAll(QString());
    return texts;
}

// Words of Qt's English texts in these windows.
const QRegularExpression English(
    QStringLiteral("\\b(Copy|Select|All|Cancel|Yes|No|Page|Pages|Print|Preview|Zoom|Next|"
                   "Previous|First|Last|Fit|Show|Portrait|Landscape|Margins|Paper|Width|"
                   "Height|Orientation|Layout|Source|Size|order)\\b"));

class QtTextsTest : public test::NotepadFixture {};

TEST_F(QtTextsTest, ArePolishInEveryWindowThatShowsThem) {
    Start();
    AddToNotepad("cat");
    // The real print preview as the print command opens it, read while it is on show.
    QStringList preview;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        preview = TextsOf(*shown);
        shown->close();
    });
    Form->ACPrintNotepad->trigger();

    const std::unique_ptr<QMenu> menu(Form->REdit->createStandardContextMenu());
    QMessageBox question(QMessageBox::Question, ApplicationTitle(), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QPrinter printer;
    SetUpNotepadPrinter(printer);
    QPageSetupDialog pageSetUp(&printer);

    struct {
        const char* Where;
        QStringList Texts;
        QStringList Polish;  // some of them
    } cases[] = {
        {"the entry view's context menu",
         TextsOf(*menu),
         {"S&kopiuj\tCtrl+C", "Zaznacz wszystko\tCtrl+A"}},
        {"a message box", TextsOf(question), {"&Tak", "&Nie", "Anuluj"}},
        {"the print preview",
         preview,
         {"Słownik Merolt", "Wydrukuj", "Następna strona", "Ustawienia strony", "Powiększ"}},
        {"the page set-up",
         TextsOf(pageSetUp),
         {"Ustawienia strony", "Marginesy", "Rozmiar strony:", "Pejzaż", "Anuluj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        for (const QString& text : c.Polish)
            EXPECT_TRUE(c.Texts.contains(text)) << text.toStdString();
        for (const QString& text : c.Texts)
            EXPECT_FALSE(English.match(text).hasMatch()) << text.toStdString();
    }
}

}  // namespace
}  // namespace merolt
