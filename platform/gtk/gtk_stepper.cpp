#include "platform/gtk/gtk_stepper.h"

#include <algorithm>

namespace platform {
namespace {

// How long an arrow must be held before it repeats, and how fast it repeats then.
constexpr guint kRepeatDelayMs = 400;
constexpr guint kRepeatIntervalMs = 50;
constexpr const char* kPointsUp = "glimmerfall-points-up";

// A solid triangle as wide as the arrow's half of the stepper allows, in the button's text colour
// (greyed with it), so that the arrow is seen and hit at any size of the dialog.
gboolean DrawArrow(GtkWidget* area, cairo_t* cr, gpointer) {
  const double width = gtk_widget_get_allocated_width(area);
  const double height = gtk_widget_get_allocated_height(area);
  const double base = std::min(width * 0.7, height * 1.2);
  const double rise = base / 2;
  const double left = (width - base) / 2;
  const double top = (height - rise) / 2;
  const bool up = g_object_get_data(G_OBJECT(area), kPointsUp) != nullptr;
  cairo_move_to(cr, left, up ? top + rise : top);
  cairo_line_to(cr, left + base, up ? top + rise : top);
  cairo_line_to(cr, left + base / 2, up ? top : top + rise);
  cairo_close_path(cr);
  GtkStyleContext* style = gtk_widget_get_style_context(gtk_widget_get_parent(area));
  GdkRGBA colour;
  gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
  gdk_cairo_set_source_rgba(cr, &colour);
  cairo_fill(cr);
  return FALSE;
}

}  // namespace

GtkStepper::GtkStepper(EventQueue& queue)
    : GtkControl(queue, gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      up_(NewArrow(true)),
      down_(NewArrow(false)) {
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
GtkWidget* GtkStepper::NewArrow(bool pointsUp) {
  GtkWidget* triangle = gtk_drawing_area_new();
  g_object_set_data(G_OBJECT(triangle), kPointsUp, pointsUp ? triangle : nullptr);
  g_signal_connect(triangle, "draw", G_CALLBACK(DrawArrow), nullptr);
  GtkWidget* arrow = gtk_button_new();
  gtk_container_add(GTK_CONTAINER(arrow), triangle);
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
