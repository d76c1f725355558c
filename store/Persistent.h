#pragma once

class InputStream;
class OutputStream;

// Records that encode themselves. Records are values, destroyed as their own type, so the
// interfaces keep their destructors protected and non-virtual.
class StreamReadable {
public:
    virtual bool Read(InputStream& i_stream) = 0;

protected:
    ~StreamReadable() = default;
};

class StreamWritable {
public:
    virtual bool Write(OutputStream& i_stream) const = 0;

protected:
    ~StreamWritable() = default;
};

class Persistent : public StreamReadable, public StreamWritable {
protected:
    ~Persistent() = default;
};
