#ifndef GLIMMERFALL_SCENE_SAVER_NAME_H
#define GLIMMERFALL_SCENE_SAVER_NAME_H
inline constexpr const char* SAVER_NAME = "Glimmerfall";
#endif  // GLIMMERFALL_SCENE_SAVER_NAME_H
