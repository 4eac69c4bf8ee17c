#pragma once
// The program's name, as window titles and the settings file name use it.

inline constexpr const char* SAVER_NAME = "Glimmerfall";
