/*
 * Keeps screen areas in numbered heap blocks, so that scripts can grab an area, put it back any
 * number of times and free it. A slot number outside 0 to kSavedImages is ignored.
 */
#include "app/lessons/saved_images.h"

#include <span>

#include "platform/power_on.h"
#include "screen/vga_draw.h"

namespace app::lessons {

std::array<platform::HeapBlock, kSavedImages + 1> SavedImages;

namespace {
// The blocks of the machine before are gone with its heap: forgotten, not freed.
const platform::PowerOnReset kPowerOn(4, "app/lessons/saved_images", [] {
  for (auto& b : SavedImages) b.Release();
});
bool ValidSlot(int k) { return k >= 0 && k <= kSavedImages; }
}  // namespace

void GrabImage(int k, Box a) {
  if (!ValidSlot(k)) return;
  // The old block goes first, so its memory is free again before the new one is requested.
  SavedImages[static_cast<std::size_t>(k)].Reset();
  platform::HeapBlock block(screen::ImageSize(a.x1, a.y1, a.x2, a.y2));
  // If the heap has no room, the slot ends up empty and a later PutImage draws nothing.
  if (block) screen::GetImage(a.x1, a.y1, a.x2, a.y2, std::span<std::uint8_t>(block.Data(), block.Size()));
  SavedImages[static_cast<std::size_t>(k)] = std::move(block);
}

void PutImage(int k, Point at) {
  if (!ValidSlot(k)) return;
  const platform::HeapBlock& b = SavedImages[static_cast<std::size_t>(k)];
  if (b) screen::PutImage(at.x, at.y, std::span<const std::uint8_t>(b.Data(), b.Size()), screen::CopyPut);
}

void FreeImage(int k) {
  if (ValidSlot(k)) SavedImages[static_cast<std::size_t>(k)].Reset();
}

void FreeAllImages() {
  for (auto& b : SavedImages) b.Reset();
}

}  // namespace app::lessons
