#include "platform/gtk/gtk_dialog_toolkit.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <cmath>

#include "platform/gtk/gtk_cairo_canvas.h"
#include "platform/gtk/gtk_controls.h"
#include "platform/gtk/gtk_dialog_style.h"
#include "platform/gtk/gtk_dialog_window.h"
#include "platform/gtk/gtk_saver_managers.h"
#include "platform/gtk/gtk_stepper.h"
#include "platform/gtk/gtk_wayland_display.h"
#include "platform/gtk/gtk_x_canvas.h"
#include "platform/session/first_connection.h"
#include "platform/x11/display_connection.h"

namespace platform {
namespace {

std::unique_ptr<GtkControl> NewControl(EventQueue& queue, ControlKind kind,
                                       const std::string& text) {
  switch (kind) {
    case ControlKind::kCentredLabel:
      return std::make_unique<GtkCentredLabel>(queue, text);
    case ControlKind::kHorizontalTrackbar:
      return std::make_unique<GtkTrackbar>(queue);
    case ControlKind::kVerticalStepper:
      return std::make_unique<GtkStepper>(queue);
    case ControlKind::kTextField:
      return std::make_unique<GtkTextField>(queue);
    case ControlKind::kPushButton:
      return std::make_unique<GtkPushButton>(queue, text);
    case ControlKind::kCheckBox:
      return std::make_unique<GtkCheckBox>(queue, text);
  }
  return nullptr;
}

// The dialog was laid out for text of this size, in points.
constexpr double kLayoutFontPoints = 8.0;
// GTK's own default, for a desktop that names no font.
constexpr double kDefaultFontPoints = 10.0;

// The size of the desktop's font (gtk-font-name) in points at the given resolution.
double DesktopFontPoints(double resolution) {
  gchar* name = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-font-name", &name, nullptr);
  double points = kDefaultFontPoints;
  if (name != nullptr) {
    PangoFontDescription* font = pango_font_description_from_string(name);
    const double size = pango_font_description_get_size(font) / static_cast<double>(PANGO_SCALE);
    if (size > 0) {
      // An absolute size is in pixels.
      points = pango_font_description_get_size_is_absolute(font) ? size * 72.0 / resolution : size;
    }
    pango_font_description_free(font);
    g_free(name);
  }
  return points;
}

// The density the dialog is laid out at: the one GTK draws text at (Xft.dpi, or the desktop's
// text scaling, which sets it, times GDK_DPI_SCALE; 96 when nothing sets it), grown or shrunk by
// the desktop's font against the size the layout was made for, so that its text keeps fitting.
int FontDpi() {
  // Reading the settings once makes GTK hand their resolution to the screen.
  gtk_settings_get_default();
  const double screen = gdk_screen_get_resolution(gdk_screen_get_default());
  const double resolution = screen > 0 ? screen : kBaseDpi;
  return static_cast<int>(
      std::lround(resolution * DesktopFontPoints(resolution) / kLayoutFontPoints));
}

// Nothing to do but to be dispatched: it ends the wait.
gboolean EndWait(gpointer) {
  return G_SOURCE_REMOVE;
}

}  // namespace

GtkDialogToolkit::GtkDialogToolkit(EventQueue& queue, DialogDisplay display)
    : queue_(queue), display_(display) {
  // The program converts numbers in the C locale; GTK must not switch it to the user's.
  gtk_disable_setlocale();
  // GDK speaks what the program speaks, whatever else the session offers: an X11 program's
  // handles are X window ids, and a Wayland program may have no X server to reach.
  gdk_set_allowed_backends(display == DialogDisplay::kWayland ? "wayland" : "x11");
  // A second try only opens the display again: GTK's own start-up is done once.
  available_ = session::ConnectPatiently([] { return gtk_init_check(nullptr, nullptr) != FALSE; },
                                         display == DialogDisplay::kWayland
                                             ? session::WaylandCompositorListens
                                             : session::XServerListens);
  if (available_) {
    if (display == DialogDisplay::kX11) {
      // GDK put its own handler in place of ours, and it ends the process with status 1.
      XSetIOErrorHandler(&x11::DisplayConnection::EndQuietly);
    } else {
      EndQuietlyWhenCompositorGoes(gdk_display_get_default());
    }
    fontDpi_ = FontDpi();
    InstallDialogStyle(fontDpi_);
  }
}

// GTK cannot be shut down; whatever is left of it goes with the process.
GtkDialogToolkit::~GtkDialogToolkit() = default;

std::unique_ptr<ToolkitWindow> GtkDialogToolkit::CreateWindow(const std::string& title, int32_t x,
                                                              int32_t y, int32_t width,
                                                              int32_t height) {
  if (!available_) {
    return nullptr;
  }
  return std::make_unique<GtkDialogWindow>(queue_, title, x, y, width, height, fontDpi_);
}

std::unique_ptr<Control> GtkDialogToolkit::CreateControl(ControlKind kind, const std::string& text,
                                                         int32_t x, int32_t y, int32_t width,
                                                         int32_t height, ToolkitWindow& parent) {
  auto* window = dynamic_cast<GtkDialogWindow*>(&parent);
  if (window == nullptr) {
    return nullptr;
  }
  std::unique_ptr<GtkControl> control = NewControl(queue_, kind, text);
  window->Place(control->Widget(), x, y, width, height);
  return control;
}

std::unique_ptr<Canvas> GtkDialogToolkit::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                       int32_t height, ToolkitWindow& parent,
                                                       bool bordered) {
  auto* window = dynamic_cast<GtkDialogWindow*>(&parent);
  if (window == nullptr) {
    return nullptr;
  }
  const PixelBox box = ScaleBoxToDpi(x, y, width, height, window->FontDpi());
  const int inset = bordered ? ScaleToDpi(kCanvasBorderPixels, window->FontDpi()) : 0;
  std::unique_ptr<GtkCanvas> canvas;
  if (display_ == DialogDisplay::kWayland) {
    canvas = std::make_unique<GtkCairoCanvas>(queue_, box.width, box.height, inset,
                                              window->ScaleFactor());
  } else {
    canvas =
        std::make_unique<GtkXCanvas>(queue_, box.width, box.height, inset, window->ScaleFactor());
  }
  window->Place(canvas->Widget(), x, y, width, height);
  return canvas;
}

std::string GtkDialogToolkit::ThemeScreenSaverManager() {
  return available_ ? RunningThemeSaverManager(gdk_display_get_default()) : std::string();
}

bool GtkDialogToolkit::Owns(const ToolkitWindow& window) const {
  return dynamic_cast<const GtkDialogWindow*>(&window) != nullptr;
}

void GtkDialogToolkit::WaitAndDeliver(std::optional<uint32_t> timeoutMs) {
  GSource* limit = nullptr;
  if (timeoutMs) {
    limit = g_timeout_source_new(*timeoutMs);
    g_source_set_callback(limit, EndWait, nullptr, nullptr);
    g_source_attach(limit, nullptr);
  }
  g_main_context_iteration(nullptr, TRUE);
  if (limit != nullptr) {
    // Destroying a limit that already ended the wait does nothing.
    g_source_destroy(limit);
    g_source_unref(limit);
  }
}

void GtkDialogToolkit::DeliverPending() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

}  // namespace platform

// The module's entry point, looked up by name when the dialog is opened.
extern "C" __attribute__((visibility("default"))) platform::DialogToolkit*
glimmerfall_create_dialog_toolkit(platform::EventQueue& queue, platform::DialogDisplay display) {
  auto toolkit = std::make_unique<platform::GtkDialogToolkit>(queue, display);
  return toolkit->Available() ? toolkit.release() : nullptr;
}
