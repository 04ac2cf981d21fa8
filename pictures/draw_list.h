// Drawing-command lists: records of a code pair, a length word and the
// command's fields, replayed onto the screen or moved in place.
#pragma once

#include <cstdint>

namespace pictures {

// ListError values.
inline constexpr std::uint16_t kListOk = 0;
// A record with an unlisted code, or one whose fields do not fit, stopped the walk.
inline constexpr std::uint16_t kListBadRecord = 1;
// A dcPicture file failed to load (or was nested too deeply).
inline constexpr std::uint16_t kListPictureFailed = 2;

// How many drawing lists may be replayed inside one another; a dcPicture of a
// drawing list below this depth draws nothing and counts as failed.
inline constexpr int kMaxListDepth = 8;

// The current list; set by the drawing picture around each replay.
extern std::uint8_t* CurList;
extern std::uint16_t CurListSize;
extern std::uint16_t ListError;

// Replays the current list from offset `start`.
void DrawList(std::uint16_t start);
// Adds dx to every X field and dy to every Y field from offset `start` on, in
// place, with 16-bit wrap-around.
void MoveList(std::uint16_t start, std::int16_t dx, std::int16_t dy);

// Replays `size` bytes at `list` moved by (x, y) and moves them back, keeping
// the current list of an outer replay. ListError ends as the walk left it.
void ReplayList(std::uint8_t* list, std::uint16_t size, std::int16_t x, std::int16_t y);

}  // namespace pictures
