#include "platform/x11/gtk_dialog_style.h"

#include <gtk/gtk.h>

#include <string>

namespace platform {
namespace {

// The rectangles were laid out for a compact dialog font. The theme's minimum sizes and paddings
// would make the buttons, the field, the stepper's arrows and the scale taller or wider than their
// rectangles, and its marks would hang below the scale's.
constexpr const char* kControlRules = R"css(
.glimmerfall-dialog { font-size: 8pt; }
.glimmerfall-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }
.glimmerfall-dialog entry { min-height: 0; min-width: 0; padding: 0 3px; }
.glimmerfall-dialog .stepper button { padding: 0; border-radius: 0; }
.glimmerfall-dialog scale { min-height: 0; min-width: 0; padding: 0 6px; }
.glimmerfall-dialog scale marks { margin-top: 0; }
.glimmerfall-dialog scale mark indicator { min-height: 4px; }
)css";

// A sunken edge of the width the canvas leaves for it.
std::string CanvasBorderRule() {
  return std::string(".glimmerfall-dialog .") + kCanvasBorderClass +
         " { border: " + std::to_string(kCanvasBorderPixels) + "px inset #a0a0a0; }\n";
}

}  // namespace

void InstallDialogStyle() {
  const std::string css = kControlRules + CanvasBorderRule();
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace platform
