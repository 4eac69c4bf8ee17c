#pragma once
// What the command line answers by itself on Linux, before any mode runs: the usage text for
// --help and -h, the version for --version, and one line on stderr for an option, switch or word
// that is none of the program's, and for -count or -size without the daemon's window. Options may
// be written with one dash or two. The Windows switches, and everything from the first of them on,
// are the dispatch's.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace glimmerfall {

// The exit status when the command line was answered here: 0 after the usage text or the version,
// 1 for an unknown option, switch or word and for -count or -size without -root or -window-id.
// None when the program goes on to run a mode.
// The program's name as the user called it (the last part of argv[0]), first on every message line.
std::string ProgramName(const std::vector<std::string>& arguments);

std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err);

}  // namespace glimmerfall
