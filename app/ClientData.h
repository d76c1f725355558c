#pragma once

#include <QString>

class QWidget;

// Saving the client data, and copies of it that the user exports now and imports at the next start.
// Boxes and choosers go through the Dialogs seam, parented to i_parent; their texts are the main
// window's.

// The user's home folder followed by "/.BrindlexQt".
QString ClientDataFolder();
// The file an export writes: the chosen name with ".bxd<version>" appended, also to a name that
// already ends with it.
QString ExportFileName(const QString& i_chosen, int i_version);
// The data version of a file to import: the last character of its name as a digit, else 0.
int ImportDataVersion(const QString& i_path);

// Saves to the client data folder, unless the final save at shutdown is done; the file is written
// off the GUI thread.
void SaveClientData();
// Asks for a file, writes the saved part of the store there and tells the outcome once written.
void ExportClientData(QWidget* ip_parent);
// Asks for a file to import at the next start and marks it in the platform settings store.
void RequestClientDataImport(QWidget* ip_parent);
// Imports the file marked for import, if any; the mark goes at once, so a failing import is not
// tried again. On success the data is saved and true returned; a failed import has left the store
// as it was, and the caller loads the client data folder as usual.
bool ImportPendingClientData(QWidget* ip_parent);
