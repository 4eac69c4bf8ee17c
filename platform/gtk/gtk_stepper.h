#pragma once
// A vertical pair of small arrow buttons holding a position of its own. Pressing an arrow steps
// once, holding it keeps stepping; every change reports the new position and touches no other
// control. The pair is one stop of the Tab key, where the Up and Down keys step.
#include <gtk/gtk.h>

#include "platform/gtk/gtk_controls.h"

namespace platform {

class GtkStepper : public GtkControl {
 public:
  explicit GtkStepper(EventQueue& queue);
  ~GtkStepper() override;

  void SetRange(int32_t lowest, int32_t highest) override;
  void SetPosition(int32_t position) override;

 private:
  GtkWidget* NewArrow(bool pointsUp);
  void Step(int32_t delta);
  void StopRepeating();
  static gboolean OnArrowPressed(GtkWidget* arrow, GdkEventButton* event, gpointer self);
  static gboolean OnArrowReleased(GtkWidget* arrow, GdkEventButton* event, gpointer self);
  static gboolean OnRepeat(gpointer self);
  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean DrawFocus(GtkWidget* widget, cairo_t* cr, gpointer self);

  GtkWidget* up_;
  GtkWidget* down_;
  int32_t lowest_ = 0;
  int32_t highest_ = 100;
  int32_t position_ = 0;
  int32_t heldDelta_ = 0;
  guint repeatTimer_ = 0;
};

}  // namespace platform
