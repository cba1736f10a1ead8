// The course presentations of the "Kursy angielskiego" menu: each shows one of the
// school's movies from the program's folder in a full-screen window of its own.

#include <QAction>
#include <QFileInfo>
#include <memory>

#include "folders/ProgramFolder.h"
#include "ui/AdvForm.h"
#include "ui/ErrorBox.h"
#include "ui/MainDic.h"

namespace merolt {

void TFormDictionary::ConnectCourseCommands() {
    connect(Dlapocztkujcych1, &QAction::triggered, this,
            [this] { Guarded(this, [this] { Dlapocztkujcych1Click(); }); });
    connect(Dlaredniozaawansowanych1, &QAction::triggered, this,
            [this] { Guarded(this, [this] { Dlaredniozaawansowanych1Click(); }); });
}

void TFormDictionary::Dlapocztkujcych1Click() {
    ShowCoursePresentation(QStringLiteral("O_kursie1.swf"));
}

void TFormDictionary::Dlaredniozaawansowanych1Click() {
    ShowCoursePresentation(QStringLiteral("O_kursie2.swf"));
}

void TFormDictionary::ShowCoursePresentation(const QString& FileName) {
    if (!QFileInfo(ProgramFolder() + FileName).isFile()) return;
    // The window is freed however the showing ends, before an error goes on.
    auto form = std::make_unique<TFormAdv>();
    FormAdv = form.get();
    struct TForget {
        ~TForget() { FormAdv = nullptr; }
    } forget;
    form->SetMovieFile(ProgramFolder() + FileName);
    form->exec();
}

}  // namespace merolt
