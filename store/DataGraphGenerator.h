#pragma once

#include <QString>

// Writes the store's schema, one line per pair of related types, as a Graphviz graph.
class DataGraphGenerator {
public:
    DataGraphGenerator() {}

    // True when the file could be opened for writing.
    bool GenerateGraph(QString i_path);
};
