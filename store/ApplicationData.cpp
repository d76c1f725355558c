#include "store/ApplicationData.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

bool g_showIsOver = false;
qint64 g_currentVersion = 0;

namespace {

// The configuration of the client that is no user setting: unsaved, written at every start.
void WriteConfigurationDefaults() {
    struct Default {
        const char* key;
        const char* value;
    };
    // The network's default account logs in with its own name as the password.
    const Default defaults[] = {
        {"default_password", "BrindlexQT"},
    };
    for (const Default& entry : defaults)
        SetVGlobal(entry.key, entry.value);
}

} // namespace

void ApplicationData::CreateApplicationData() {
    new DataSaver(kDataFormatVersion);
    d.newType("global", 0, true);
    d.newType("vglobal", 0, true);
    d.newType("global_value", 2, true);
    d["global"]->relateToType("global_value", Many, One);
    d["vglobal"]->relateToType("global_value", Many, One);
    dataSaver->addSavedType("global");
    dataSaver->addSavedByConnectionType("global_value", "global");
    WriteConfigurationDefaults();
}
