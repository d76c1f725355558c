#pragma once

#include <QString>

// Brings the user list of the network's older client into this one.
class ConfigurationImporter {
public:
    ConfigurationImporter() {}

    // Reads the older client's "peerset.cfg" (a count, then that many names, each a byte count and
    // the bytes) and puts every name into the user list. True when the whole file was read and the
    // names were added; a file that fails anywhere leaves the store unchanged.
    static bool ImportUserList(QString i_path);
};
