#include "platform/support/regular_file.h"
#include "platform/win32/wide_text.h"

namespace platform {

// Windows refuses to open a folder, and its file system has no FIFOs. The wide call reaches every
// name; the 8-bit one only those of the ANSI code page.
std::FILE* OpenRegularFile(const std::string& path, FileTrust) {
  return _wfopen(win32::WideFromUtf8(path).c_str(), L"rb");
}

}  // namespace platform
