/*
 * Finds the palette index closest to a wanted RGB triple by scanning the 256 entries. CachedColour
 * puts a small table of earlier answers in front of that scan for fills that ask for the same
 * triples again. The table stores indexes, so an answer holds only for the palette in which it was
 * found, and ClearColourCache has to run once CurPalette has changed.
 */
#include "pictures/colour.h"

#include <array>
#include <cstdlib>

#include "pictures/picture.h"
#include "platform/power_on.h"
#include "screen/vga_draw.h"

namespace pictures {

namespace {

constexpr std::size_t kCacheSlots = 48;

struct CacheEntry {
  std::uint8_t r, g, b, index;
};

// Module state of the colour cache: the slots in use and the next to replace.
struct ColourCache {
  std::array<CacheEntry, kCacheSlots> slots{};
  std::size_t used = 0;
  std::size_t next = 0;
};

ColourCache cache;

const platform::PowerOnValues kPowerOn(2, "pictures/colour", cache);

}  // namespace

// Entry (10, 20, 30) against (12, 15, 30) differs by 2, 5 and 0, so the distance is 5.
int ColourDistance(const std::uint8_t* entry, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int dr = std::abs(entry[0] - r);
  const int dg = std::abs(entry[1] - g);
  const int db = std::abs(entry[2] - b);
  const int m = dr > dg ? dr : dg;
  return m > db ? m : db;
}

std::uint8_t NearestIn(const screen::Palette& pal, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // One more than the largest possible distance, so entry 0 is taken at first. The strict
  // comparison below then keeps the lowest index among equals.
  int best = 256;
  std::uint8_t best_index = 0;
  const std::uint8_t* e = pal.data();
  for (int i = 0; i < 256; ++i, e += 3) {
    const int d = ColourDistance(e, r, g, b);
    if (d == 0) return static_cast<std::uint8_t>(i);
    if (d < best) {
      best = d;
      best_index = static_cast<std::uint8_t>(i);
    }
  }
  return best_index;
}

std::uint8_t NearestColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return NearestIn(CurPalette, r, g, b); }

std::uint8_t CachedColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (std::size_t i = 0; i < cache.used; ++i) {
    const CacheEntry& e = cache.slots[i];
    if (e.r == r && e.g == g && e.b == b) return e.index;
  }
  const std::uint8_t index = NearestColour(r, g, b);
  cache.slots[cache.next] = CacheEntry{r, g, b, index};
  // The position wraps after the last slot, so a full table loses its oldest insertion. A hit does
  // not renew its slot.
  cache.next = (cache.next + 1) % kCacheSlots;
  if (cache.used < kCacheSlots) ++cache.used;
  return index;
}

void ClearColourCache() { cache = ColourCache{}; }

void PixelRGB(std::int16_t x, std::int16_t y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
  const std::size_t at = std::size_t{screen::GetPixel(x, y)} * 3;
  r = CurPalette[at];
  g = CurPalette[at + 1];
  b = CurPalette[at + 2];
}

}  // namespace pictures
