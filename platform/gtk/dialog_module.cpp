#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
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
// it. Without it the dialog cannot appear, so the user is told on stderr what was looked for where,
// with the loader's reason when a module was there but would not load (a library it needs missing).
void* OpenModule() {
  const std::string folders[] = {ProgramFolder(), GLIMMERFALL_DIALOG_MODULE_DIR "/"};
  std::string reason = "in neither folder";
  bool found = false;
  for (const std::string& folder : folders) {
    const std::string path = folder + kDialogModuleName;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      return module;
    }
    const char* error = dlerror();
    if (!found && error != nullptr && access(path.c_str(), F_OK) == 0) {
      found = true;
      reason = error;
    }
  }
  std::fprintf(
      stderr,
      "glimmerfall: no settings dialog: its module %s could not be loaded from %s or %s (%s)\n",
      kDialogModuleName, folders[0].c_str(), folders[1].c_str(), reason.c_str());
  return nullptr;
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
