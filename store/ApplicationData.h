#pragma once

#include <QtGlobal>

// Set once the final save at shutdown is done; from then on nothing more goes to the server.
extern bool g_showIsOver;
// The running build's version number; written once at start-up, read by the update check.
extern qint64 g_currentVersion;

// What the application object puts in place at start-up, before the main window exists: the
// data saver and the item types every setting is made of. Lives here so that the lower layers
// and the headless harness can set it up the same way the application does.
class ApplicationData {
public:
    // The number the main window writes into g_currentVersion.
    static constexpr qint64 kBuildVersion = 20150625;
    static constexpr int kDataFormatVersion = 1;

    // Creates the data saver, the types "global", "vglobal" and "global_value" with their
    // relations and saved registrations, and the unsaved defaults of the client's configuration.
    // Runs once per process.
    static void CreateApplicationData();
};
