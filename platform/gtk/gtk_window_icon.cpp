/*
 * Decodes the four PNG images built into the program and gives them to a window together, as one
 * list of icon sizes. An image that fails to decode is left out and the others still go in.
 */
#include "platform/gtk/gtk_window_icon.h"

#include <cstddef>
#include <cstdint>

// The icons' PNG bytes, generated from packaging/linux/icons by the build.
extern const uint8_t window_icon_16[];
extern const std::size_t window_icon_16_size;
extern const uint8_t window_icon_32[];
extern const std::size_t window_icon_32_size;
extern const uint8_t window_icon_48[];
extern const std::size_t window_icon_48_size;
extern const uint8_t window_icon_64[];
extern const std::size_t window_icon_64_size;

namespace platform {

namespace {

// None when the bytes do not decode; the window then keeps the window manager's icon.
GdkPixbuf* Decode(const uint8_t* bytes, std::size_t size) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) {
    return nullptr;
  }
  GdkPixbuf* image = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, bytes, size, nullptr) != FALSE;
  // The close comes first in the condition so that it runs even after a failed write: a loader
  // must be closed before its last reference goes.
  if (gdk_pixbuf_loader_close(loader, nullptr) != FALSE && written) {
    image = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the image it returns, so without this reference the unref below would free
    // it.
    g_object_ref(image);
  }
  g_object_unref(loader);
  return image;
}

}  // namespace

void SetGiftIcon(GtkWindow* window) {
  const struct {
    const uint8_t* bytes;
    std::size_t size;
  } icons[] = {{window_icon_16, window_icon_16_size},
               {window_icon_32, window_icon_32_size},
               {window_icon_48, window_icon_48_size},
               {window_icon_64, window_icon_64_size}};
  GList* images = nullptr;
  for (const auto& icon : icons) {
    if (GdkPixbuf* image = Decode(icon.bytes, icon.size)) {
      images = g_list_append(images, image);
    }
  }
  gtk_window_set_icon_list(window, images);
  // GTK keeps its own references to the images, so the list and ours can go.
  g_list_free_full(images, g_object_unref);
}

}  // namespace platform
