#include "platform/win32/running_mutex.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {
// "Local\": one per logon session, as the screen saver is.
constexpr const wchar_t* kMutexName = L"Local\\Glimmerfall-running";
}  // namespace

RunningMutex::~RunningMutex() {
  Give();
}

// A mutex that already exists is held by a run that has not ended: the process that made it keeps
// it open until then, and the system closes it when that process ends in any way.
bool RunningMutex::Take() {
  if (mutex_ != nullptr) {
    return true;
  }
  HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (mutex == nullptr) {
    return GetLastError() != ERROR_ACCESS_DENIED;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

void RunningMutex::Give() {
  if (mutex_ != nullptr) {
    ReleaseMutex(static_cast<HANDLE>(mutex_));
    CloseHandle(static_cast<HANDLE>(mutex_));
    mutex_ = nullptr;
  }
}

}  // namespace platform::win32
