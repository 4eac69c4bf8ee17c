// dialog_text_fit [HOLD_MS]: runs the real settings dialog in this process and, once it is shown,
// measures the text of every label, button (check boxes too; "greyed" when not enabled) and the
// count fields (holding "200") against the room its control gives it, with the fonts and density
// GTK really uses. Prints one line per control, keeps the dialog open HOLD_MS (for a screenshot),
// then closes it as the close box does. Exit status 0 when every text was measured and fits, 1
// otherwise.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/native_backend.h"

namespace {

int failures = 0;
int measured = 0;
guint holdMs = 0;

void Report(const char* kind, const std::string& text, int textWidth, int textHeight, int roomWidth,
            int roomHeight) {
  ++measured;
  const bool fits = textWidth <= roomWidth && textHeight <= roomHeight;
  std::printf("%-7s %-36s text %3dx%-3d room %3dx%-3d %s\n", kind, ("\"" + text + "\"").c_str(),
              textWidth, textHeight, roomWidth, roomHeight, fits ? "fits" : "CLIPPED");
  failures += fits ? 0 : 1;
}

// The control keeps the size the dialog asked for: a theme's minimum does not grow it.
void CheckSize(GtkWidget* widget) {
  int width = 0;
  int height = 0;
  gtk_widget_get_size_request(widget, &width, &height);
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  if (allocation.width != width || allocation.height != height) {
    std::printf("%s grew from %dx%d to %dx%d: CLIPPED\n", G_OBJECT_TYPE_NAME(widget), width, height,
                allocation.width, allocation.height);
    ++failures;
  }
}

// The label's text as it lays it out in its allocation, and each of its words alone, which a
// label may wrap between but must not break.
void CheckLabel(const char* kind, GtkWidget* label) {
  GtkAllocation room;
  gtk_widget_get_allocation(label, &room);
  const std::string text = gtk_label_get_text(GTK_LABEL(label));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(label)), nullptr, &logical);
  Report(kind, text, logical.width, logical.height, room.width, room.height);
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    PangoLayout* alone = gtk_widget_create_pango_layout(label, word.c_str());
    int width = 0;
    pango_layout_get_pixel_size(alone, &width, nullptr);
    g_object_unref(alone);
    if (width > room.width) {
      Report("word", word, width, 0, room.width, room.height);
    }
  }
}

void CheckField(GtkWidget* entry) {
  gtk_entry_set_text(GTK_ENTRY(entry), "200");
  GdkRectangle room;
  gtk_entry_get_text_area(GTK_ENTRY(entry), &room);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(gtk_entry_get_layout(GTK_ENTRY(entry)), nullptr, &logical);
  Report("field", "200", logical.width, logical.height, room.width, room.height);
}

gboolean CloseDialog(gpointer dialog) {
  gtk_window_close(GTK_WINDOW(dialog));
  return G_SOURCE_REMOVE;
}

GtkWidget* ShownDialog() {
  GtkWidget* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    const char* title = gtk_window_get_title(GTK_WINDOW(item->data));
    if (title != nullptr && std::string(title) == "Glimmerfall Preferences" &&
        gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
      found = GTK_WIDGET(item->data);
    }
  }
  g_list_free(toplevels);
  return found;
}

// Once every control has been given its place.
bool LaidOut(GtkWidget* dialog) {
  if (dialog == nullptr) {
    return false;
  }
  bool laidOut = true;
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(dialog))));
  for (GList* item = children; item != nullptr; item = item->next) {
    laidOut = laidOut && gtk_widget_get_allocated_width(GTK_WIDGET(item->data)) > 1;
  }
  g_list_free(children);
  return laidOut && children != nullptr;
}

gboolean Measure(gpointer) {
  GtkWidget* dialog = ShownDialog();
  if (!LaidOut(dialog)) {
    return G_SOURCE_CONTINUE;
  }
  std::printf("font resolution %.0f dpi, scale %d\n",
              gdk_screen_get_resolution(gdk_screen_get_default()),
              gtk_widget_get_scale_factor(dialog));
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(dialog))));
  for (GList* item = children; item != nullptr; item = item->next) {
    GtkWidget* child = GTK_WIDGET(item->data);
    CheckSize(child);
    if (GTK_IS_LABEL(child)) {
      CheckLabel("label", child);
    } else if (GTK_IS_BUTTON(child) && GTK_IS_LABEL(gtk_bin_get_child(GTK_BIN(child)))) {
      CheckLabel(gtk_widget_is_sensitive(child) ? "button" : "greyed",
                 gtk_bin_get_child(GTK_BIN(child)));
    } else if (GTK_IS_ENTRY(child)) {
      CheckField(child);
    }
  }
  g_list_free(children);
  std::fflush(stdout);
  g_timeout_add(holdMs, CloseDialog, dialog);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  holdMs = argc > 1 ? static_cast<guint>(std::strtoul(argv[1], nullptr, 10)) : 0;
  // The dialog's main loop is GLib's default one, so this runs inside it.
  g_timeout_add(100, Measure, nullptr);
  glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(), {argv[0], "/c"});
  std::printf("%d of %d texts do not fit\n", failures, measured);
  // Eight texts: three labels, three buttons, the field, and the label's words only when broken.
  return failures == 0 && measured >= 7 ? 0 : 1;
}
