#pragma once
// The program as its own painter: started by a run with `--paint-room WIDTHxHEIGHT FILE`, it
// paints the room for that screen and leaves it in FILE for the run (and the runs after it).
#include <optional>
#include <string>
#include <vector>

namespace glimmerfall {

// The exit status when the arguments ask for a painting; none for any other command line.
std::optional<int> AnswerPaintRoom(const std::vector<std::string>& arguments);

}  // namespace glimmerfall
