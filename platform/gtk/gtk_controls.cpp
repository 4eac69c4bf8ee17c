/*
 * Turns GTK signals into control action events on the program's queue. The constructors make the
 * widget and connect static handlers with the control itself as user data; a handler casts that
 * back and calls PostAction, whose data is a tick state, a position, a kind of field event or 0.
 * Setters that would fire the same signal block their handler by its stored id during the call, so
 * only changes from elsewhere are posted. The label connects no signal.
 */
#include "platform/gtk/gtk_controls.h"

#include <algorithm>
#include <cmath>

namespace platform {

void GtkControl::PostAction(int32_t data) {
  TEvent event;
  event.id = event_id::kControlAction;
  event.source = this;
  event.data = data;
  queue_.Post(event);
}

GtkCentredLabel::GtkCentredLabel(EventQueue& queue, const std::string& text)
    : GtkControl(queue, gtk_label_new(text.c_str())) {
  GtkLabel* label = GTK_LABEL(Widget());
  // Justification only lines up wrapped lines with each other; xalign below is what centres the
  // block of text in the widget.
  gtk_label_set_justify(label, GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(label, TRUE);
  gtk_label_set_xalign(label, 0.5f);
  gtk_label_set_yalign(label, 0.0f);
}

void GtkCentredLabel::SetText(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(Widget()), text.c_str());
}

GtkTextField::GtkTextField(EventQueue& queue) : GtkControl(queue, gtk_entry_new()) {
  // The field's width is its rectangle's, not a number of characters.
  gtk_entry_set_width_chars(GTK_ENTRY(Widget()), 0);
  changedHandler_ = g_signal_connect(Widget(), "changed", G_CALLBACK(OnChanged), this);
  g_signal_connect(Widget(), "focus-out-event", G_CALLBACK(OnFocusOut), this);
}

// The program's own text is no edit of the user's.
void GtkTextField::SetText(const std::string& text) {
  // GTK emits "changed" inside gtk_entry_set_text, so blocking around that one call is enough. The
  // focus handler stays active.
  g_signal_handler_block(Widget(), changedHandler_);
  gtk_entry_set_text(GTK_ENTRY(Widget()), text.c_str());
  g_signal_handler_unblock(Widget(), changedHandler_);
}

std::string GtkTextField::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(Widget()));
}

void GtkTextField::OnChanged(GtkEditable*, gpointer self) {
  static_cast<GtkTextField*>(self)->PostAction(text_field_action::kEdited);
}

// The entry still has to hear of the focus leaving (it hides its cursor), so the event goes on.
gboolean GtkTextField::OnFocusOut(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkTextField*>(self)->PostAction(text_field_action::kFocusLeft);
  return FALSE;
}

GtkPushButton::GtkPushButton(EventQueue& queue, const std::string& text)
    : GtkControl(queue, gtk_button_new_with_label(text.c_str())) {
  g_signal_connect(Widget(), "clicked", G_CALLBACK(OnClicked), this);
}

void GtkPushButton::OnClicked(GtkButton*, gpointer self) {
  static_cast<GtkPushButton*>(self)->PostAction(0);
}

GtkCheckBox::GtkCheckBox(EventQueue& queue, const std::string& text)
    : GtkControl(queue, gtk_check_button_new_with_label(text.c_str())) {
  toggledHandler_ = g_signal_connect(Widget(), "toggled", G_CALLBACK(OnToggled), this);
}

// The program's own ticks are no click of the user's.
void GtkCheckBox::SetPosition(int32_t position) {
  g_signal_handler_block(Widget(), toggledHandler_);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), position != 0);
  g_signal_handler_unblock(Widget(), toggledHandler_);
}

void GtkCheckBox::OnToggled(GtkToggleButton* box, gpointer self) {
  static_cast<GtkCheckBox*>(self)->PostAction(gtk_toggle_button_get_active(box) ? 1 : 0);
}

GtkTrackbar::GtkTrackbar(EventQueue& queue)
    : GtkControl(queue, gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 100, 1)) {
  GtkScale* scale = GTK_SCALE(Widget());
  gtk_scale_set_draw_value(scale, FALSE);
  gtk_scale_set_digits(scale, 0);
  gtk_range_set_round_digits(GTK_RANGE(scale), 0);
  valueChangedHandler_ = g_signal_connect(scale, "value-changed", G_CALLBACK(OnValueChanged), this);
  // Must follow the connection above, since Quietly blocks the handler by its id. It also sets the
  // page step and draws the first marks.
  SetRange(0, 100);
}

template <typename Change>
void GtkTrackbar::Quietly(Change change) {
  g_signal_handler_block(Widget(), valueChangedHandler_);
  change();
  g_signal_handler_unblock(Widget(), valueChangedHandler_);
}

void GtkTrackbar::SetRange(int32_t lowest, int32_t highest) {
  // The bounds may come in either order: 10 and 1 give the range 1 to 10.
  const int32_t low = std::min(lowest, highest);
  const int32_t high = std::max(lowest, highest);
  GtkScale* scale = GTK_SCALE(Widget());
  // Narrowing the range can move the value and so emit "value-changed": at position 50, a new
  // range of 0 to 10 pulls it to 10 with no event posted.
  Quietly([&] {
    gtk_range_set_range(GTK_RANGE(scale), low, high);
    // Page steps of a fifth of the range, as the keyboard's Page keys move a trackbar.
    gtk_range_set_increments(GTK_RANGE(scale), 1, std::max(1, (high - low) / 5));
  });
  // Marks add up across calls, so the old range's must go first.
  gtk_scale_clear_marks(scale);
  for (int32_t position = low; position <= high; ++position) {
    gtk_scale_add_mark(scale, position, GTK_POS_BOTTOM, nullptr);
  }
}

void GtkTrackbar::SetPosition(int32_t position) {
  Quietly([&] { gtk_range_set_value(GTK_RANGE(Widget()), position); });
}

void GtkTrackbar::OnValueChanged(GtkRange* range, gpointer self) {
  // GTK keeps the value as a double; rounding reports 6.9999 as 7, where a bare cast would give 6.
  static_cast<GtkTrackbar*>(self)->PostAction(
      static_cast<int32_t>(std::lround(gtk_range_get_value(range))));
}

}  // namespace platform
