// The saved screen areas of the running chapter, 1 to 6.
#pragma once

#include <array>
#include <cstdint>

#include "app/geometry.h"
#include "platform/heap.h"

namespace app::lessons {

inline constexpr int kSavedImages = 6;

// Slot 0 is the scratch block of PointerCircle; an empty block is nil.
extern std::array<platform::HeapBlock, kSavedImages + 1> SavedImages;

// A grab into a slot that holds an image gives the old block back first;
// nothing is done for a slot outside 0..6, and a nil block is passed over.
void GrabImage(int slot, Box area);
void PutImage(int slot, Point at);
void FreeImage(int slot);
void FreeAllImages();

}  // namespace app::lessons
