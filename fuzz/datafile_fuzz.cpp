// libFuzzer over the client data file's loader. The first input byte picks the layout (odd: the
// current one, even: the older one with its values-omitted byte); the rest is the file.

#include "tests/store/DataFileSchema.h"

#include "store/Data.h"
#include "store/DataSaver.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture {
    Fixture() : saver(1) {
        datafile::createSchema();
        datafile::registerSaved(saver);
        path = dir.filePath("brindlex-client.dat.1");
    }
    QTemporaryDir dir;
    DataSaver saver;
    QString path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ip_data, size_t i_size) {
    static Fixture fixture;
    if (i_size == 0)
        return 0;
    {
        QFile file(fixture.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(ip_data) + 1, static_cast<qint64>(i_size - 1));
    }
    // Settings as the defaults leave them, so loaded values meet existing items.
    datafile::setSetting("server_port", "2416");
    datafile::setSetting("username", "alice");
    fixture.saver.loadFromFile(fixture.path, (ip_data[0] & 1) ? 1 : 0);
    d.removeAllItems();
    return 0;
}
