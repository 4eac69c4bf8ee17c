#include "platform/x11/frame_presenter.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

namespace platform::x11 {
namespace {

// The first frame writes every pixel of the image: faulting its pages in with one call costs
// about half of what taking them one page fault at a time does. Older kernels refuse the advice;
// the pages then come as they are touched.
void PopulateForWriting(void* memory, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  madvise(memory, size, MADV_POPULATE_WRITE);
#else
  static_cast<void>(memory);
  static_cast<void>(size);
#endif
}

}  // namespace

bool CanPresentTo(Display* display, const Visual* visual, int depth) {
  return PixelFormat::Of(display, visual, depth).has_value();
}

FramePresenter::FramePresenter(XConnection& connection, Window window, Visual* visual, int depth,
                               graphics::Surface& surface)
    : connection_(connection),
      window_(window),
      visual_(visual),
      depth_(depth),
      format_(*PixelFormat::Of(connection.Get(), visual, depth)),
      surface_(surface),
      width_(surface.Width()),
      height_(surface.Height()),
      gc_(XCreateGC(connection.Get(), window, 0, nullptr)) {
  if (width_ <= 0 || height_ <= 0) {
    return;
  }
  if (XShmQueryExtension(connection.Get()) && !AttachSharedImage()) {
    DropSharedImage();
  }
  if (sharedImage_ != nullptr) {
    PopulateForWriting(sharedImage_->data,
                       static_cast<std::size_t>(sharedImage_->bytes_per_line) * height_);
  }
  if (sharedImage_ != nullptr && format_.HoldsSurfacePixels() &&
      sharedImage_->bytes_per_line == width_ * 4) {
    // A new segment is zero-filled by the kernel: black, like a surface that has not drawn yet.
    surface_.LendPixels(reinterpret_cast<uint32_t*>(sharedImage_->data), true);
    lent_ = true;
  } else if (sharedImage_ == nullptr && !format_.HoldsSurfacePixels()) {
    converted_.resize(static_cast<std::size_t>(width_) * height_ * format_.BitsPerPixel() / 8);
  }
}

FramePresenter::~FramePresenter() {
  if (lent_) {
    surface_.ReclaimPixels(reinterpret_cast<uint32_t*>(sharedImage_->data));
  }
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
  if (sharedImage_ == nullptr || sharedImage_->bits_per_pixel != format_.BitsPerPixel()) {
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
  // A refused segment is not attached, so it is not detached either.
  bool sent = false;
  const bool accepted = connection_.Succeeds([&] { sent = XShmAttach(display, &segment_) != 0; });
  attached_ = sent && accepted;
  return attached_;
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

void FramePresenter::Convert(const std::vector<graphics::PixelRect>& rects, XImage& image) const {
  const uint32_t* pixels = surface_.Pixels();
  const int bytesPerPixel = format_.BitsPerPixel() / 8;
  for (const graphics::PixelRect& rect : rects) {
    for (int y = rect.y; y < graphics::Bottom(rect); ++y) {
      format_.ConvertRow(pixels + static_cast<std::size_t>(y) * width_ + rect.x, rect.w,
                         image.data + static_cast<std::size_t>(y) * image.bytes_per_line +
                             static_cast<std::size_t>(rect.x) * bytesPerPixel);
    }
  }
}

void FramePresenter::SetClip(const std::vector<graphics::PixelRect>& rects) {
  clip_.clear();
  for (const graphics::PixelRect& rect : rects) {
    clip_.push_back(XRectangle{static_cast<short>(rect.x), static_cast<short>(rect.y),
                               static_cast<unsigned short>(rect.w),
                               static_cast<unsigned short>(rect.h)});
  }
  XSetClipRectangles(connection_.Get(), gc_, 0, 0, clip_.data(), static_cast<int>(clip_.size()),
                     Unsorted);
}

void FramePresenter::Present(const std::vector<graphics::PixelRect>& damaged) {
  if (surface_.Width() != width_ || surface_.Height() != height_ || width_ <= 0 || height_ <= 0) {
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
      if (!graphics::IsEmpty(clipped)) {
        rects.push_back(clipped);
      }
    }
  }
  if (rects.empty()) {
    return;
  }
  Display* display = connection_.Get();
  if (sharedImage_ != nullptr) {
    if (!lent_) {
      Convert(rects, *sharedImage_);
    }
    // Damage comes as many small rectangles (the rows each gift covers): one put over their
    // extent, clipped to them, costs the server one request instead of one per rectangle. The
    // server answers the put with a completion event, which tells AwaitRead it has been read.
    graphics::PixelRect extent;
    for (const graphics::PixelRect& rect : rects) {
      extent = graphics::BoundingUnion(extent, rect);
    }
    if (rects.size() > 1) {
      SetClip(rects);
    }
    XShmPutImage(display, window_, gc_, sharedImage_, extent.x, extent.y, extent.x, extent.y,
                 static_cast<unsigned>(extent.w), static_cast<unsigned>(extent.h), True);
    unreadPut_ = NextRequest(display) - 1;
    if (rects.size() > 1) {
      XSetClipMask(display, gc_, None);
    }
    XFlush(display);
    return;
  }
  // Xlib only reads the image's data, and has written it to the connection before XPutImage
  // returns; it is detached again before the image is freed.
  const bool direct = converted_.empty();
  char* data = direct ? reinterpret_cast<char*>(const_cast<uint32_t*>(surface_.Pixels()))
                      : converted_.data();
  XImage* image = XCreateImage(display, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, data,
                               static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                               format_.BitsPerPixel(), width_ * format_.BitsPerPixel() / 8);
  if (image == nullptr) {
    return;
  }
  if (!direct) {
    Convert(rects, *image);
  }
  for (const graphics::PixelRect& rect : rects) {
    XPutImage(display, window_, gc_, image, rect.x, rect.y, rect.x, rect.y,
              static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  }
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(display);
}

// Request numbers only grow (modulo the width of the counter); an event, reply or error numbered
// at or after the put means the server has handled it.
void FramePresenter::AwaitRead() {
  if (!unreadPut_) {
    return;
  }
  Display* display = connection_.Get();
  const auto handled = [&] {
    return static_cast<long>(LastKnownRequestProcessed(display) - *unreadPut_) >= 0;
  };
  if (!handled()) {
    // Takes in what has arrived (the completion among it) without blocking.
    XEventsQueued(display, QueuedAfterReading);
  }
  if (!handled()) {
    XSync(display, False);
  }
  unreadPut_.reset();
}

}  // namespace platform::x11
