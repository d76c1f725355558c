#include "store/ConfigurationImporter.h"

#include "store/Data.h"
#include "store/QFileStreamer.h"

#include <QFile>

#include <set>
#include <string>

bool ConfigurationImporter::ImportUserList(QString i_path) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The stream refuses counts and lengths above its limit, and a name is only kept once its
    // bytes were read, so what is held never exceeds what the file holds.
    QFileStreamer stream(file);
    std::set<std::string> names;
    if (!stream.Read(names))
        return false;

    Type* users = d.type("user");
    Type* entries = d.type("in_user_list");
    for (const std::string& name : names) {
        Item entry = entries->newItem();
        Item user = users->newItem(Value(name));
        user += entry;
    }
    return true;
}
