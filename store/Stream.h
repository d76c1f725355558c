#pragma once

#include "store/InputStream.h"
#include "store/OutputStream.h"

// A stream that both reads and writes, such as a file.
class Stream : public InputStream, public OutputStream {};
