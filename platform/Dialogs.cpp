/*
 * Decides which Dialogs object the program uses and builds the two convenience boxes on the
 * virtual message(). Obj() prefers the installed object and otherwise falls back to a default that
 * is created on first need and kept until the program ends.
 */
#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include <memory>

namespace {

Dialogs* gp_dialogs = nullptr;

const char kScriptVariable[] = "BRINDLEX_DIALOG_SCRIPT";

// An unset variable and an empty one both read as an empty string and give the toolkit's dialogs.
// Changing the variable after the first choice has no effect.
Dialogs* DefaultDialogs() {
    static std::unique_ptr<Dialogs> chosen;
    if (!chosen) {
        const QString script = qEnvironmentVariable(kScriptVariable);
        if (script.isEmpty())
            chosen.reset(new QtDialogs);
        else
            chosen.reset(ScriptedDialogs::FromFile(script));
    }
    return chosen.get();
}

} // namespace

void Dialogs::information(QWidget* ip_parent, const QString& i_title, const QString& i_text) {
    message(MessageKind::Information, ip_parent, i_title, i_text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton Dialogs::question(QWidget* ip_parent, const QString& i_title,
                                              const QString& i_text, QMessageBox::StandardButtons i_buttons,
                                              QMessageBox::StandardButton i_defaultButton) {
    return message(MessageKind::Question, ip_parent, i_title, i_text, i_buttons, i_defaultButton);
}

Dialogs* Dialogs::Obj() {
    return gp_dialogs ? gp_dialogs : DefaultDialogs();
}

// The caller keeps ownership, so it has to install null or another object before destroying this
// one.
void Dialogs::Install(Dialogs* ip_dialogs) {
    gp_dialogs = ip_dialogs;
}
