#pragma once
// The dialog's controls on GTK widgets. Each raises control action (8193) with itself as source.
#include <gtk/gtk.h>

#include <string>

#include "platform/events/event_queue.h"
#include "platform/gtk/gtk_widget_handle.h"
#include "platform/window_system.h"

namespace platform {

// What every control shares: its widget and keyboard focus. Operations that do not apply to a
// kind of control leave it as it is.
class GtkControl : public Control {
 public:
  void SetRange(int32_t, int32_t) override {}
  void SetPosition(int32_t) override {}
  void SetText(const std::string&) override {}
  std::string Text() const override { return {}; }
  void GiveFocus() override { gtk_widget_grab_focus(widget_.get()); }
  void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(widget_.get(), enabled); }

  GtkWidget* Widget() const { return widget_.get(); }

 protected:
  GtkControl(EventQueue& queue, GtkWidget* widget) : queue_(queue), widget_(widget, this) {}
  void PostAction(int32_t data);

 private:
  EventQueue& queue_;
  GtkWidgetHandle widget_;
};

// Static text, centred across its rectangle and wrapped at word breaks, from the top down.
class GtkCentredLabel : public GtkControl {
 public:
  GtkCentredLabel(EventQueue& queue, const std::string& text);
  void SetText(const std::string& text) override;
};

// A one-line field that reports each edit of the user's and the focus leaving it.
class GtkTextField : public GtkControl {
 public:
  explicit GtkTextField(EventQueue& queue);
  void SetText(const std::string& text) override;
  std::string Text() const override;

 private:
  static void OnChanged(GtkEditable* field, gpointer self);
  static gboolean OnFocusOut(GtkWidget* field, GdkEvent* event, gpointer self);

  gulong changedHandler_ = 0;
};

class GtkPushButton : public GtkControl {
 public:
  GtkPushButton(EventQueue& queue, const std::string& text);

 private:
  static void OnClicked(GtkButton* button, gpointer self);
};

// A box with its text beside it; a click or the space bar toggles it and reports 1 or 0.
class GtkCheckBox : public GtkControl {
 public:
  GtkCheckBox(EventQueue& queue, const std::string& text);
  void SetPosition(int32_t position) override;

 private:
  static void OnToggled(GtkToggleButton* box, gpointer self);

  gulong toggledHandler_ = 0;
};

// A horizontal scale of whole positions with a mark at each; every movement reports the position.
class GtkTrackbar : public GtkControl {
 public:
  explicit GtkTrackbar(EventQueue& queue);
  void SetRange(int32_t lowest, int32_t highest) override;
  void SetPosition(int32_t position) override;

 private:
  static void OnValueChanged(GtkRange* range, gpointer self);
  // Setting the range or position from the program raises nothing.
  template <typename Change>
  void Quietly(Change change);

  gulong valueChangedHandler_ = 0;
};

}  // namespace platform
