/*
 * Keeps one pointer to the current services; nested ScopedServices must end in reverse order, or
 * it is left pointing at a destroyed set.
 */
#include "platform/services.h"

#include <cassert>

namespace platform {

static Services* installed = nullptr;

Services::Services(std::unique_ptr<Backend> systemBackend) : backend(std::move(systemBackend)) {
  // Done in the body because events and timers are declared after backend and are not yet
  // constructed when it is initialised.
  backend->Attach(events, timers);
}

Services& TheServices() {
  assert(installed != nullptr && "platform services used before start-up installed them");
  return *installed;
}

ScopedServices::ScopedServices(std::unique_ptr<Backend> backend)
    : services_(std::move(backend)), previous_(installed) {
  installed = &services_;
}

ScopedServices::~ScopedServices() {
  installed = previous_;
}

}  // namespace platform
