#include "platform/gtk/gtk_dialog_window.h"

#include <gdk/gdkx.h>

#include "platform/gtk/gtk_dialog_style.h"
#include "platform/gtk/gtk_window_icon.h"

namespace platform {

GtkDialogWindow::GtkDialogWindow(EventQueue& queue, const std::string& title, int x, int y,
                                 int width, int height, int fontDpi)
    : queue_(queue),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL), this),
      fontDpi_(fontDpi),
      x_(x),
      y_(y),
      width_(ScaleToDpi(width, fontDpi)),
      height_(ScaleToDpi(height, fontDpi)) {
  GtkWindow* window = GTK_WINDOW(window_.get());
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  // Static gravity makes the position that of the client area, whatever frame the window
  // manager adds.
  gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
  SetGiftIcon(window);
  MoveClientTo(x, y);
  gtk_style_context_add_class(gtk_widget_get_style_context(window_.get()), kDialogStyleClass);

  // A layout, unlike a fixed container, does not grow to hold its children, so the client area
  // keeps exactly the size asked for.
  clientArea_ = gtk_layout_new(nullptr, nullptr);
  gtk_layout_set_size(GTK_LAYOUT(clientArea_), width_, height_);
  gtk_widget_set_size_request(clientArea_, width_, height_);
  gtk_container_add(GTK_CONTAINER(window), clientArea_);

  g_signal_connect(window, "delete-event", G_CALLBACK(OnDeleteEvent), this);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window, "notify::is-active", G_CALLBACK(OnActiveChanged), this);

  gtk_widget_realize(window_.get());
  // Only a move and a close box: no minimize, maximize or resize.
  gdk_window_set_functions(gtk_widget_get_window(window_.get()),
                           static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
  // The window appears when the program first waits for events, which is the earliest it could
  // be painted anyway; by then its children are in place, so GDK knows from the start which of
  // them lies under the pointer.
  appearance_ = g_idle_add_full(G_PRIORITY_HIGH, Appear, this, nullptr);
}

GtkDialogWindow::~GtkDialogWindow() {
  if (appearance_ != 0) {
    g_source_remove(appearance_);
  }
  if (activationCheck_ != 0) {
    g_source_remove(activationCheck_);
  }
  g_list_free(focusChain_);
}

// A Wayland surface has no handle another program could name.
NativeHandle GtkDialogWindow::Handle() const {
  GdkWindow* window = gtk_widget_get_window(window_.get());
  return GDK_IS_X11_WINDOW(window) ? static_cast<NativeHandle>(gdk_x11_window_get_xid(window)) : 0;
}

WindowEdges GtkDialogWindow::OuterRect() const {
  const int scale = ScaleFactor();
  return {x_, y_, x_ + width_ * scale, y_ + height_ * scale};
}

// GDK places windows in pixels of the layout, the program in the screen's.
void GtkDialogWindow::MoveClientTo(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  const int scale = ScaleFactor();
  gtk_window_move(GTK_WINDOW(window_.get()), x / scale, y / scale);
}

void GtkDialogWindow::SetDialogKeys(const Control& defaultButton, const Control& cancelButton) {
  defaultButton_ = &defaultButton;
  cancelButton_ = &cancelButton;
}

// Modal over the dialog: its grab keeps the dialog from taking input, and counts as the program
// keeping activation while the box has the focus.
void GtkDialogWindow::ShowProblem(const std::string& text) {
  GtkWindow* window = GTK_WINDOW(window_.get());
  GtkWidget* box = gtk_message_dialog_new(
      window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), gtk_window_get_title(window));
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

int GtkDialogWindow::ScaleFactor() const {
  return gtk_widget_get_scale_factor(window_.get());
}

void GtkDialogWindow::Place(GtkWidget* child, int x, int y, int width, int height) {
  const PixelBox box = ScaleBoxToDpi(x, y, width, height, fontDpi_);
  gtk_widget_set_size_request(child, box.width, box.height);
  gtk_layout_put(GTK_LAYOUT(clientArea_), child, box.x, box.y);
  gtk_widget_show_all(child);
  // A layout tabs through its children by their places on the screen; the dialog's order is the
  // order they were made in.
  focusChain_ = g_list_append(focusChain_, child);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(clientArea_), focusChain_);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void GtkDialogWindow::Post(int32_t id, const EventSource* source) {
  TEvent event;
  event.id = id;
  event.source = source;
  queue_.Post(event);
}

// Escape is the cancel button; Enter is the focused push button, which handles it itself, or else
// the default button; Alt+F4 is the close box, also where no window manager binds it.
gboolean GtkDialogWindow::OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self) {
  auto* dialog = static_cast<GtkDialogWindow*>(self);
  const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  if (event->keyval == GDK_KEY_F4 && modifiers == GDK_MOD1_MASK) {
    dialog->Post(event_id::kWindowClose, dialog);
    return TRUE;
  }
  if (dialog->cancelButton_ == nullptr || modifiers != 0) {
    return FALSE;
  }
  switch (event->keyval) {
    case GDK_KEY_Escape:
      dialog->Post(event_id::kControlAction, dialog->cancelButton_);
      return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      if (GTK_IS_BUTTON(gtk_window_get_focus(GTK_WINDOW(widget)))) {
        return FALSE;
      }
      dialog->Post(event_id::kControlAction, dialog->defaultButton_);
      return TRUE;
    default:
      return FALSE;
  }
}

gboolean GtkDialogWindow::Appear(gpointer self) {
  auto* dialog = static_cast<GtkDialogWindow*>(self);
  dialog->appearance_ = 0;
  gtk_widget_show_all(dialog->window_.get());
  gtk_window_present(GTK_WINDOW(dialog->window_.get()));
  return G_SOURCE_REMOVE;
}

// The close box asks; the window stays and the dialog decides.
gboolean GtkDialogWindow::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkDialogWindow*>(self);
  window->Post(event_id::kWindowClose, window);
  return TRUE;
}

// Focus may leave this window for another of ours (a popup menu, another dialog); only when
// no window of the program holds it afterwards has the program lost activation. The check waits
// until the focus events that arrived together have all been handled.
void GtkDialogWindow::OnActiveChanged(GObject* window, GParamSpec*, gpointer self) {
  auto* dialog = static_cast<GtkDialogWindow*>(self);
  if (!gtk_window_is_active(GTK_WINDOW(window)) && dialog->activationCheck_ == 0) {
    dialog->activationCheck_ = g_idle_add(CheckActivationLeftProgram, dialog);
  }
}

gboolean GtkDialogWindow::CheckActivationLeftProgram(gpointer self) {
  auto* dialog = static_cast<GtkDialogWindow*>(self);
  dialog->activationCheck_ = 0;
  bool ours = gtk_grab_get_current() != nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    ours = ours || gtk_window_is_active(GTK_WINDOW(item->data));
  }
  g_list_free(toplevels);
  if (!ours) {
    TEvent event;
    event.id = event_id::kAppSuspend;
    dialog->queue_.Post(event);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace platform
