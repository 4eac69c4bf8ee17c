#include "app/startup.h"

#include "app/screen_saver.h"
#include "gfx/artwork.h"
#include "platform/services.h"

namespace glimmerfall {

int RunGlimmerfall(std::unique_ptr<platform::Backend> backend, std::vector<std::string> arguments) {
  platform::ScopedServices services(std::move(backend));
  gfx::RegisterArtwork(services.get().resources);
  // Every surface is drawn off screen and presented whole, so there is no renderer left to choose.
  services.get().random.Seed(services.get().backend->Milliseconds());
  TScreenSaver saver(std::move(arguments));
  return saver.Start();
}

}  // namespace glimmerfall
