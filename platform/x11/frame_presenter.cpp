#include "platform/x11/frame_presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace platform::x11 {

bool HoldsSurfacePixels(const Visual* visual, int depth) {
  return (depth == 24 || depth == 32) && visual->c_class == TrueColor &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

FramePresenter::FramePresenter(DisplayConnection& connection, Window window, Visual* visual,
                               int depth, int width, int height)
    : connection_(connection),
      window_(window),
      visual_(visual),
      depth_(depth),
      width_(width),
      height_(height),
      gc_(XCreateGC(connection.Get(), window, 0, nullptr)) {
  if (XShmQueryExtension(connection.Get()) && !AttachSharedImage()) {
    DropSharedImage();
  }
}

FramePresenter::~FramePresenter() {
  DropSharedImage();
  XFreeGC(connection_.Get(), gc_);
}

// The server attaches the segment or refuses it (BadAccess on a remote display); the segment is
// marked for removal at once, so it goes away with the last process that has it attached.
bool FramePresenter::AttachSharedImage() {
  Display* display = connection_.Get();
  sharedImage_ =
      XShmCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                      static_cast<unsigned>(width_), static_cast<unsigned>(height_));
  if (sharedImage_ == nullptr || sharedImage_->bits_per_pixel != 32 ||
      sharedImage_->bytes_per_line != width_ * 4) {
    return false;
  }
  segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(sharedImage_->bytes_per_line) * height_,
                          IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    return false;
  }
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
    segment_.shmaddr = nullptr;
    return false;
  }
  sharedImage_->data = segment_.shmaddr;
  segment_.readOnly = True;
  const uint64_t errorsBefore = connection_.SyncAndCountErrors();
  attached_ = XShmAttach(display, &segment_) != 0;
  return attached_ && connection_.SyncAndCountErrors() == errorsBefore;
}

void FramePresenter::DropSharedImage() {
  if (attached_) {
    XShmDetach(connection_.Get(), &segment_);
    XSync(connection_.Get(), False);
    attached_ = false;
  }
  if (segment_.shmaddr != nullptr) {
    shmdt(segment_.shmaddr);
  }
  if (sharedImage_ != nullptr) {
    sharedImage_->data = nullptr;
    XDestroyImage(sharedImage_);
  }
  sharedImage_ = nullptr;
  segment_ = XShmSegmentInfo{};
}

void FramePresenter::Present(const graphics::Surface& surface,
                             const std::vector<graphics::PixelRect>& damaged) {
  if (surface.Width() != width_ || surface.Height() != height_ || width_ <= 0 || height_ <= 0) {
    return;
  }
  const graphics::PixelRect whole{0, 0, width_, height_};
  std::vector<graphics::PixelRect> rects;
  if (repaintAll_) {
    rects.push_back(whole);
    repaintAll_ = false;
  } else {
    for (const graphics::PixelRect& rect : damaged) {
      const graphics::PixelRect clipped = graphics::Intersection(rect, whole);
      if (clipped.w > 0 && clipped.h > 0) {
        rects.push_back(clipped);
      }
    }
  }
  if (rects.empty()) {
    return;
  }
  Display* display = connection_.Get();
  const uint32_t* pixels = surface.Pixels();
  if (sharedImage_ != nullptr) {
    for (const graphics::PixelRect& rect : rects) {
      for (int y = rect.y; y < graphics::Bottom(rect); ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * width_ + rect.x;
        std::memcpy(sharedImage_->data + offset * 4, pixels + offset,
                    static_cast<std::size_t>(rect.w) * 4);
      }
      XShmPutImage(display, window_, gc_, sharedImage_, rect.x, rect.y, rect.x, rect.y,
                   static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h), False);
    }
  } else {
    // Xlib only reads the image's data; it is detached again before the image is freed.
    XImage* image =
        XCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                     reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)),
                     static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, width_ * 4);
    if (image == nullptr) {
      return;
    }
    for (const graphics::PixelRect& rect : rects) {
      XPutImage(display, window_, gc_, image, rect.x, rect.y, rect.x, rect.y,
                static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
    }
    image->data = nullptr;
    XDestroyImage(image);
  }
  // The shared image is written again next frame: the server must have read it by then.
  XSync(display, False);
}

}  // namespace platform::x11
