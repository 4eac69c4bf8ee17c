#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>

#include "platform/gtk/dialog_toolkit.h"

namespace platform {
namespace {

// The folder of the running program, with a trailing slash; empty when it cannot be read.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    return {};
  }
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

// Beside the program (a build tree, or a copy with its module), else where the installation puts
// it.
void* OpenModule() {
  const std::string beside = ProgramFolder() + kDialogModuleName;
  if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    return module;
  }
  const std::string installed = std::string(GLIMMERFALL_DIALOG_MODULE_DIR "/") + kDialogModuleName;
  return dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::unique_ptr<DialogToolkit> LoadDialogToolkit(EventQueue& queue, DialogDisplay display) {
  // Never closed: GTK cannot be unloaded once it has started.
  void* module = OpenModule();
  if (module == nullptr) {
    return nullptr;
  }
  const auto create =
      reinterpret_cast<CreateDialogToolkitFunction>(dlsym(module, kCreateDialogToolkitSymbol));
  if (create == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<DialogToolkit>(create(queue, display));
}

}  // namespace platform
