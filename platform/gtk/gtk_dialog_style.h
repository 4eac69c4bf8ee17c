#pragma once
// The dialog's own style sheet: the theme keeps its colours and fonts, but its minimum sizes and
// paddings must not make a control bigger than the rectangle the dialog gives it.

namespace platform {

// The class of the dialog's window; the style sheet reaches only widgets inside it.
constexpr const char* kDialogStyleClass = "glimmerfall-dialog";
// The class of a bordered canvas, and the width of its sunken border on each side at 96 dpi.
constexpr const char* kCanvasBorderClass = "glimmerfall-canvas";
constexpr int kCanvasBorderPixels = 2;

// Adds the style sheet, with its pixel sizes at the font's density, to the default screen; once
// per process is enough.
void InstallDialogStyle(int fontDpi);

}  // namespace platform
