/*
 * Collects the types and their related types from the store into one text, in the order of the
 * map's name keys, and writes it to the file in one go.
 */
#include "store/DataGraphGenerator.h"

#include "store/Data.h"

#include <QFile>

#include <map>
#include <string>

bool DataGraphGenerator::GenerateGraph(QString i_path) {
    QFile file(i_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    std::string text = "graph data\n{\n";
    std::map<std::string, Type*> types;
    d.types(types);
    for (const auto& entry : types) {
        std::map<Type*, RelationInfo> related;
        entry.second->relatedTypes(related);
        // A type related to itself gets no line, as no name is smaller than itself.
        for (const auto& relation : related) {
            // Each pair once, the smaller name first.
            if (entry.first < relation.first->name())
                text += "   " + entry.first + " -- " + relation.first->name() + "\n";
        }
    }
    text += "}\n";
    file.write(text.data(), static_cast<qint64>(text.size()));
    return true;
}
