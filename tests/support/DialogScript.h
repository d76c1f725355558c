#pragma once

#include "platform/ScriptedDialogs.h"

// Scripted dialogs installed as the program's dialogs while this lives (see ScriptedDialogs for the
// script's lines and the transcript).
class DialogScript : public ScriptedDialogs {
public:
    explicit DialogScript(QStringList i_script, QString i_transcriptPath = QString());
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
};
