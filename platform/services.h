#pragma once
// The platform services of one process: made ready once at start-up and reached by the scene, the
// settings and the hosts. Tests install a fresh set around each case (ScopedServices).
#include <memory>

#include "platform/backend.h"
#include "platform/events/event_queue.h"
#include "platform/graphics/drawing_layer.h"
#include "platform/support/random.h"
#include "platform/support/resource_store.h"
#include "platform/timer/periodic_timer.h"

namespace platform {

struct Services {
  explicit Services(std::unique_ptr<Backend> systemBackend);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  std::unique_ptr<Backend> backend;
  ResourceStore resources;
  EventQueue events;
  TimerSet timers;
  Random random;
  graphics::DrawingLayer drawing{resources};
};

// The installed services; installing is start-up's job (or a test's).
Services& TheServices();

// Installs a set of services for its lifetime and restores the previous set afterwards.
class ScopedServices {
 public:
  explicit ScopedServices(std::unique_ptr<Backend> backend);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  Services& get() { return services_; }

 private:
  Services services_;
  Services* previous_;
};

}  // namespace platform
