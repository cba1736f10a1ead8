// Help, the About box and the school's web pages. Each target goes to the desktop's
// "open" and nothing is checked or reported: a missing help file or an unreachable site
// shows only what the desktop itself shows.

#include <QAction>
#include <utility>

#include "folders/ProgramFolder.h"
#include "ui/About1.h"
#include "ui/ErrorBox.h"
#include "ui/MainDic.h"
#include "ui/ShellOpen.h"
#include "ui/WebAddresses.h"

namespace merolt {

void TFormDictionary::ConnectHelpCommands() {
    const std::pair<QAction*, void (TFormDictionary::*)()> commands[] = {
        {ematypomocy1, &TFormDictionary::ematypomocy1Click},
        {Oprogramie1, &TFormDictionary::Oprogramie1Click},
        {Zapiszsinakurs1, &TFormDictionary::Zapiszsinakurs1Click},
        {Zamwbezpatnyinformator1, &TFormDictionary::Zamwbezpatnyinformator1Click},
    };
    for (const auto& command : commands) {
        const auto handler = command.second;
        connect(command.first, &QAction::triggered, this,
                [this, handler] { Guarded(this, [this, handler] { (this->*handler)(); }); });
    }
}

// "Tematy pomocy": the help file in the program's folder.
void TFormDictionary::ematypomocy1Click() {
    ShellOpen(this, ProgramFolder() + QStringLiteral("Pomoc.chm"));
}

// "O programie": the About box created at start, shown modally; its result is not used.
void TFormDictionary::Oprogramie1Click() {
    if (AboutBox != nullptr) AboutBox->exec();
}

void TFormDictionary::Zapiszsinakurs1Click() {
    ShellOpen(this, EnrolmentPageAddress());
}

void TFormDictionary::Zamwbezpatnyinformator1Click() {
    ShellOpen(this, BrochurePageAddress());
}

}  // namespace merolt
