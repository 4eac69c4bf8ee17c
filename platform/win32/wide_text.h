#pragma once
// Text into and out of the wide (UTF-16) Windows API. The program's own text, paths included, is
// UTF-8 on every system; only these two functions meet the system's form.
#include <string>

namespace platform::win32 {

// Malformed UTF-8 becomes U+FFFD, so every text converts.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace platform::win32
