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

// A job that ends its processes when its last handle closes: ours, when this process ends.
HANDLE EndingWithUs() {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    return nullptr;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

class Win32Child : public ChildProcess {
 public:
  Win32Child(HANDLE process, HANDLE job) : process_(process), job_(job) {}
  ~Win32Child() override {
    CloseHandle(process_);
    if (job_ != nullptr) {
      CloseHandle(job_);
    }
  }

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
  HANDLE job_;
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
                      IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &info)) {
    return nullptr;
  }
  // Started suspended so that it is in the job before it does anything; without a job (one the
  // system refuses) it merely outlives us.
  HANDLE job = EndingWithUs();
  if (job != nullptr && !AssignProcessToJobObject(job, info.hProcess)) {
    CloseHandle(job);
    job = nullptr;
  }
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  return std::make_unique<Win32Child>(info.hProcess, job);
}

// The parent started it at idle priority, in a job that ends with the parent.
void LowerToBackground() {}

}  // namespace platform
