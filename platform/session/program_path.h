#pragma once
// Where the running program lies, for starting it or its helpers again.
#include <string>

namespace platform::session {

// The running executable's absolute path; empty when it cannot be read.
std::string ProgramPath();

// The executable of a process ("self", or its id), as the system links it; empty when it cannot
// be read.
std::string ProgramPathOf(const std::string& process);

// The folder of a path, with its trailing slash ("/usr/bin/glimmerfall" gives "/usr/bin/").
std::string FolderWithSlash(const std::string& path);

}  // namespace platform::session
