#include <dlfcn.h>

#include <string>

#include "platform/session/program_path.h"
#include "platform/x11/dialog_toolkit.h"

namespace platform {
namespace {

// Beside the program (a build tree, or a copy with its module), else where the installation puts
// it.
void* OpenModule() {
  const std::string beside = session::FolderWithSlash(session::ProgramPath()) + kDialogModuleName;
  if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    return module;
  }
  const std::string installed = std::string(GLIMMERFALL_DIALOG_MODULE_DIR "/") + kDialogModuleName;
  return dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::unique_ptr<DialogToolkit> LoadDialogToolkit(EventQueue& queue) {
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
  return std::unique_ptr<DialogToolkit>(create(queue));
}

}  // namespace platform
