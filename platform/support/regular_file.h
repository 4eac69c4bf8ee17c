#pragma once
// Opening a file for reading only when it is a regular file (or a link to one): a folder, a device
// or a FIFO holds no lines to read.
#include <cstdio>
#include <string>

namespace platform {

// Binary mode, so no line-end conversion happens on any system. The path is UTF-8 text. None when
// it cannot be opened or is no regular file.
std::FILE* OpenRegularFile(const std::string& path);

}  // namespace platform
