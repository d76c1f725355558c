/*
 * Installs itself as the program's dialogs on construction, and uninstalls on destruction only if
 * still current.
 */
#include "support/DialogScript.h"

DialogScript::DialogScript(QStringList i_script, QString i_transcriptPath)
    : ScriptedDialogs(std::move(i_script), std::move(i_transcriptPath)) {
    Dialogs::Install(this);
}

DialogScript::~DialogScript() {
    if (Dialogs::Obj() == this)
        Dialogs::Install(nullptr);
}
