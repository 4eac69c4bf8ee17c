#pragma once
// The animation every display mode shows: the photograph stretched over the surface with the gifts
// on top. Holds the two settings and the size of the current drawing surface.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/image.h"
#include "scene/room_painting.h"
#include "scene/sprite.h"

namespace glimmerfall {

class Scene {
 public:
  // The most gifts the scene will ever hold. The dialog offers 1 to 200; a hand-edited settings
  // file can ask for any count, and this keeps memory and frame time sane.
  static constexpr int32_t kMaxGifts = 2000;
  // The settings a new saver starts with, and the file is created with.
  static constexpr int32_t kDefaultImageNumber = 80;
  static constexpr float kDefaultImageScale = 0.5f;

  Scene();

  // Sets the drawing state, loads the images on first use and adds number gifts.
  void Initialise(int32_t number);
  // Adds number gifts when positive, removes -number of the newest when negative.
  void AdjustImageNumber(int32_t number);
  // Advances every gift by steps ticks: whole ticks one by one, as at 60 Hz, then what is left
  // as a fraction of one.
  void Update(float steps = 1.0f);
  // Renders one frame into the current surface; the caller presents it.
  void Draw();
  // The gifts the scene really holds: fewer than imageNumber when the count exceeds kMaxGifts or
  // the images could not be loaded.
  int32_t HeldGifts() const;
  // A scene for another monitor of the same run: the same settings and images, and gifts of its
  // own, while this scene's stay in spriteList. The caller sets its size and initialises it.
  std::unique_ptr<Scene> Sibling() const;
  // Shows the room painted for the current surface size in place of the stock photograph; after
  // Initialise.
  void ShowPaintedRoom(platform::graphics::TexelGrid painting);

  std::string image1;
  std::string imagePath;
  float imageScale = kDefaultImageScale;
  int32_t imageNumber = kDefaultImageNumber;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  float x_tile = 0.0f;
  platform::graphics::ImageRef image;
  platform::graphics::ImageRef imageback;
  // Set by the hosts that cover a screen: the photograph is then painted for the surface's size
  // (after the first seconds, from the painting cache or by a child process) and swapped in, and
  // the gift sheet's denser paintings are loaded after the first seconds too.
  bool paintsRoomForSurface = false;

 private:
  // Starts the painting for the current size unless imageback was painted for it or is on its way.
  void FollowSurfaceSize();
  // Swaps in the painting once it has arrived.
  void TakeRoomPainting();
  platform::graphics::ImageRef LoadSheet(int density) const;
  // Loads the sheet's denser paintings once they are due, for every gift of this scene.
  void TakeDenserSheet();

  SpriteList& Gifts() { return ownsGifts_ ? ownGifts_ : spriteList; }
  const SpriteList& Gifts() const { return ownsGifts_ ? ownGifts_ : spriteList; }

  bool ownsGifts_ = false;
  SpriteList ownGifts_;
  platform::graphics::ImageRef stockPhotograph_;
  std::unique_ptr<RoomPainting> roomPainting_;
  int denserSheet_ = 0;  // the density still to load, 0 for none
  uint32_t denserSheetAskedMs_ = 0;
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
};

}  // namespace glimmerfall
