#pragma once

#include <QFile>
#include <QString>

// Opening the files a transfer reads or writes without ever blocking: a shared or partial file may
// have been replaced by a FIFO or a device, whose plain open waits for another process. Only a
// regular file is opened; anything else fails with a reason in o_error.

// For reading (an upload): the file must exist.
bool OpenRegularFileForReading(QFile& io_file, const QString& i_path, QString* o_error = nullptr);
// For appending (a download): created when missing; with i_createOnly it must not exist yet.
bool OpenRegularFileForAppending(QFile& io_file, const QString& i_path, bool i_createOnly,
                                 QString* o_error = nullptr);
