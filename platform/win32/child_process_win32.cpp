#include <windows.h>

#include "platform/support/child_process.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// One command-line word as CommandLineToArgvW reads it back: quoted, with the backslashes before
// a quote (or the closing quote) doubled.
std::wstring QuotedWord(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

class Win32Child : public ChildProcess {
 public:
  explicit Win32Child(HANDLE process) : process_(process) {}
  ~Win32Child() override { CloseHandle(process_); }

  State Poll() override {
    if (state_ == State::kRunning && WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) {
      DWORD code = 1;
      state_ =
          GetExitCodeProcess(process_, &code) && code == 0 ? State::kSucceeded : State::kFailed;
    }
    return state_;
  }

 private:
  HANDLE process_;
  State state_ = State::kRunning;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
  const std::wstring path = win32::WideFromUtf8(program);
  std::wstring commandLine = QuotedWord(path);
  for (const std::string& argument : arguments) {
    commandLine += L" " + QuotedWord(win32::WideFromUtf8(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
    return nullptr;
  }
  CloseHandle(info.hThread);
  return std::make_unique<Win32Child>(info.hProcess);
}

// The parent started it at idle priority; a child of Windows outlives its parent.
void LowerToBackground() {}

}  // namespace platform
