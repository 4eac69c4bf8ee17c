#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/gtk/dialog_toolkit.h"
#include "platform/session/program_path.h"

namespace platform {
namespace {

// Beside the program (a build tree, or a copy with its module), else where the installation puts
// it. Without it the dialog cannot appear, so the user is told on stderr what was looked for where,
// with the loader's reason when a module was there but would not load (a library it needs missing).
void* OpenModule() {
  const std::string folders[] = {session::FolderWithSlash(session::ProgramPath()),
                                 GLIMMERFALL_DIALOG_MODULE_DIR "/"};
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
