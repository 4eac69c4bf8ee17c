#include "platform/gtk/gtk_dialog_style.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/dpi_scale.h"

namespace platform {
namespace {

// n pixels at 96 dpi as a length of the style sheet at the font's density.
std::string Px(int n, int fontDpi) {
  return std::to_string(ScaleToDpi(n, fontDpi)) + "px";
}

// The rectangles were laid out for an 8-point font and grow with the desktop's, which the text
// keeps (FontDpi in the toolkit). The theme's minimum sizes and paddings
// would make the buttons, the field, the stepper's arrows and the scale taller or wider than their
// rectangles, and its marks would hang below the scale's. The count field is narrow: a pixel of
// padding on each side leaves room for three digits.
std::string ControlRules(int fontDpi) {
  const std::string dialog = ".glimmerfall-dialog ";
  return dialog + "button { min-height: 0; min-width: 0; padding: 0 " + Px(4, fontDpi) + "; }\n" +
         dialog + "entry { min-height: 0; min-width: 0; padding: 0 " + Px(1, fontDpi) + "; }\n" +
         dialog + ".stepper button { padding: 0; border-radius: 0; }\n" + dialog +
         "scale { min-height: 0; min-width: 0; padding: 0 " + Px(6, fontDpi) + "; }\n" + dialog +
         "scale marks { margin-top: 0; }\n" + dialog +
         "scale mark indicator { min-height: " + Px(4, fontDpi) + "; }\n" + dialog +
         "checkbutton { min-height: 0; padding: 0; }\n";
}

// A sunken edge of the width the canvas leaves for it.
std::string CanvasBorderRule(int fontDpi) {
  return std::string(".glimmerfall-dialog .") + kCanvasBorderClass +
         " { border: " + Px(kCanvasBorderPixels, fontDpi) + " inset #a0a0a0; }\n";
}

}  // namespace

void InstallDialogStyle(int fontDpi) {
  const std::string css = ControlRules(fontDpi) + CanvasBorderRule(fontDpi);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace platform
