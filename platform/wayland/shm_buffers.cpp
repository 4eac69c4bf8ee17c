/*
 * Creates equal-sized frame buffers in one shared mapping and tells the ring when the compositor
 * releases one. Create returns null when the memory cannot be made or mapped, and the destructor
 * then copes with the half-built set. Buffer i starts at i times bufferBytes_ in both the mapping
 * and the pool, so one index serves the pixels, the wl_buffer and the ring.
 */
#include "platform/wayland/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::wayland {

namespace {
// The memfd is sealed against shrinking: the compositor maps it too, and a pool that shrank under
// it would fault.
int CreateMemory(std::size_t bytes) {
  const int fd = memfd_create("glimmerfall-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    return -1;
  }
  // The memfd starts empty; the bytes added here read as zero, which makes fresh buffers black.
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  return fd;
}
}  // namespace

const wl_buffer_listener ShmBuffers::kBufferListener = {
    [](void* data, wl_buffer*) {
      const auto* release = static_cast<const Release*>(data);
      release->ring->Released(release->index);
    },
};

// The cast comes before the product so that it is computed in size_t: 3840 by 2160 gives 33177600
// bytes a buffer.
ShmBuffers::ShmBuffers(int width, int height, std::size_t count)
    : width_(width),
      height_(height),
      bufferBytes_(static_cast<std::size_t>(width) * height * 4),
      ring_(count, width, height) {}

std::unique_ptr<ShmBuffers> ShmBuffers::Create(wl_shm* shm, int width, int height,
                                               std::size_t count) {
  if (width <= 0 || height <= 0 || count == 0) {
    return nullptr;
  }
  std::unique_ptr<ShmBuffers> set(new ShmBuffers(width, height, count));
  set->mappedBytes_ = set->bufferBytes_ * count;
  const int fd = CreateMemory(set->mappedBytes_);
  if (fd < 0) {
    return nullptr;
  }
  void* memory = mmap(nullptr, set->mappedBytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  set->memory_ = memory;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(set->mappedBytes_));
  // The listeners keep addresses of elements of releases_. Reserving up front keeps push_back from
  // moving them.
  set->releases_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(i * set->bufferBytes_),
                                                  width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    set->releases_.push_back({&set->ring_, i});
    wl_buffer_add_listener(buffer, &kBufferListener, &set->releases_.back());
    set->buffers_.push_back(buffer);
  }
  // The buffers keep the pool's memory; neither the pool object nor our descriptor is needed.
  wl_shm_pool_destroy(pool);
  close(fd);
  return set;
}

// With the proxies destroyed first, no release event can reach the ring or releases_ afterwards.
// memory_ is still null when Create gave up before mapping.
ShmBuffers::~ShmBuffers() {
  for (wl_buffer* buffer : buffers_) {
    wl_buffer_destroy(buffer);
  }
  if (memory_ != nullptr) {
    munmap(memory_, mappedBytes_);
  }
}

uint32_t* ShmBuffers::Pixels(std::size_t buffer) const {
  return reinterpret_cast<uint32_t*>(static_cast<char*>(memory_) + buffer * bufferBytes_);
}

}  // namespace platform::wayland
