#include "platform/gtk/gtk_stepper.h"

#include <algorithm>

namespace platform {
namespace {

// How long an arrow must be held before it repeats, and how fast it repeats then.
constexpr guint kRepeatDelayMs = 400;
constexpr guint kRepeatIntervalMs = 50;
constexpr int kArrowPixels = 8;

}  // namespace

GtkStepper::GtkStepper(EventQueue& queue, int fontDpi)
    : GtkControl(queue, gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      up_(NewArrow("pan-up-symbolic", fontDpi)),
      down_(NewArrow("pan-down-symbolic", fontDpi)) {
  gtk_style_context_add_class(gtk_widget_get_style_context(Widget()), "stepper");
  // The two arrows share the stepper's rectangle equally, the upper one on top.
  gtk_box_set_homogeneous(GTK_BOX(Widget()), TRUE);
  gtk_box_pack_start(GTK_BOX(Widget()), up_, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(Widget()), down_, TRUE, TRUE, 0);
  gtk_widget_set_can_focus(Widget(), TRUE);
  g_signal_connect(Widget(), "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect_after(Widget(), "draw", G_CALLBACK(DrawFocus), this);
}

GtkStepper::~GtkStepper() {
  StopRepeating();
  g_signal_handlers_disconnect_by_data(Widget(), this);
  g_signal_handlers_disconnect_by_data(up_, this);
  g_signal_handlers_disconnect_by_data(down_, this);
}

// The arrows never take the keyboard focus, as a stepper's do not.
GtkWidget* GtkStepper::NewArrow(const char* iconName, int fontDpi) {
  GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_MENU);
  // As large as the arrow's half of the stepper allows, at the dialog's density.
  gtk_image_set_pixel_size(GTK_IMAGE(image), ScaleToDpi(kArrowPixels, fontDpi));
  GtkWidget* arrow = gtk_button_new();
  gtk_button_set_image(GTK_BUTTON(arrow), image);
  gtk_widget_set_can_focus(arrow, FALSE);
  g_signal_connect(arrow, "button-press-event", G_CALLBACK(OnArrowPressed), this);
  g_signal_connect(arrow, "button-release-event", G_CALLBACK(OnArrowReleased), this);
  return arrow;
}

void GtkStepper::SetRange(int32_t lowest, int32_t highest) {
  lowest_ = std::min(lowest, highest);
  highest_ = std::max(lowest, highest);
  position_ = std::clamp(position_, lowest_, highest_);
}

void GtkStepper::SetPosition(int32_t position) {
  position_ = std::clamp(position, lowest_, highest_);
}

void GtkStepper::Step(int32_t delta) {
  const int32_t stepped = std::clamp(position_ + delta, lowest_, highest_);
  if (stepped != position_) {
    position_ = stepped;
    PostAction(position_);
  }
}

void GtkStepper::StopRepeating() {
  if (repeatTimer_ != 0) {
    g_source_remove(repeatTimer_);
    repeatTimer_ = 0;
  }
}

// Steps at the press, not at the release, so that holding the arrow can go on stepping. Returns
// FALSE so that the button still shows itself pressed.
gboolean GtkStepper::OnArrowPressed(GtkWidget* arrow, GdkEventButton* event, gpointer self) {
  auto* stepper = static_cast<GtkStepper*>(self);
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS) {
    return FALSE;
  }
  stepper->heldDelta_ = arrow == stepper->up_ ? 1 : -1;
  stepper->Step(stepper->heldDelta_);
  stepper->StopRepeating();
  stepper->repeatTimer_ = g_timeout_add(kRepeatDelayMs, OnRepeat, stepper);
  return FALSE;
}

gboolean GtkStepper::OnArrowReleased(GtkWidget*, GdkEventButton* event, gpointer self) {
  if (event->button == GDK_BUTTON_PRIMARY) {
    static_cast<GtkStepper*>(self)->StopRepeating();
  }
  return FALSE;
}

// After the first delay, keeps stepping at the faster interval while the arrow is held.
gboolean GtkStepper::OnRepeat(gpointer self) {
  auto* stepper = static_cast<GtkStepper*>(self);
  stepper->Step(stepper->heldDelta_);
  stepper->repeatTimer_ = g_timeout_add(kRepeatIntervalMs, OnRepeat, stepper);
  return G_SOURCE_REMOVE;
}

gboolean GtkStepper::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* stepper = static_cast<GtkStepper*>(self);
  switch (event->keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      stepper->Step(1);
      return TRUE;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      stepper->Step(-1);
      return TRUE;
    default:
      return FALSE;
  }
}

// A box draws no focus of its own; the theme's focus ring goes around both arrows.
gboolean GtkStepper::DrawFocus(GtkWidget* widget, cairo_t* cr, gpointer) {
  if (gtk_widget_has_visible_focus(widget)) {
    gtk_render_focus(gtk_widget_get_style_context(widget), cr, 0, 0,
                     gtk_widget_get_allocated_width(widget),
                     gtk_widget_get_allocated_height(widget));
  }
  return FALSE;
}

}  // namespace platform
