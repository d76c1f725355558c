#pragma once

#include "store/Persistent.h"

#include <QtGlobal>

#include <list>
#include <map>
#include <string>
#include <utility>

// A file's audio attributes as (code, value) pairs: 0 bitrate (kbit/s), 1 duration (s),
// 2 bitrate mode (1 variable, 0 constant), 4 sample rate (Hz), 5 bits per sample.
class AttributeMap final : public Persistent {
public:
    enum Code { Bitrate = 0, Duration = 1, BitrateMode = 2, SampleRate = 4, BitsPerSample = 5 };

    bool Read(InputStream& i_stream) override;
    bool Write(OutputStream& i_stream) const override;

    std::string text;                                // always written empty
    std::list<std::pair<qint32, qint32>> attributes; // in the order added or read
};

// Attribute code to its text; always sent empty.
typedef std::map<qint32, std::string> AttributeTranslationTable;
