#include <windows.h>

#include "platform/support/environment.h"
#include "platform/win32/wide_text.h"

namespace platform {

// The wide environment block is the real one: the C library's 8-bit copy loses every character
// outside the ANSI code page (a user folder named "Łąka" would read as "Laka").
std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = win32::WideFromUtf8(name);
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        return std::nullopt;
      }
      return std::string();
    }
    if (length < value.size()) {
      value.resize(length);
      return win32::Utf8FromWide(value);
    }
    value.resize(length);  // the length needed, with its terminating NUL
  }
}

}  // namespace platform
