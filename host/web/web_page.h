// What the page does for the web host (web_library.js).
#pragma once

#include <cstdint>

extern "C" {
// Yields to the page for at most `ms` milliseconds, less when input arrives.
void web_wait(int ms);
// Yields to the page until the pupil asks for the program again (after its end).
void web_wait_restart();
// The oldest input event of the page into `event`; returns its kind (0: none).
int web_next_event(std::int32_t* event, char* code, int code_size);
// Puts 320 x 200 pixels (0xAARRGGBB words) on the canvas.
void web_present(const std::uint32_t* pixels);
// True while the page's audio plays (it starts on the start screen).
int web_audio_running();
// Hands `count` samples at the machine's audio rate to the audio worklet,
// which keeps at most `keep` samples queued (dropping the oldest).
void web_audio_push(const std::int16_t* samples, int count, int keep);
// Writes the user's files back into the browser's storage.
void web_sync_storage();
// The program has ended with `code`.
void web_ended(int code);
}

namespace host::web {

// Kinds of web_next_event; the event words that follow the kind.
enum EventKind : int { kEventNone = 0, kEventKey = 1, kEventMotion = 2, kEventButton = 3, kEventPointerLock = 4 };
// kEventKey: event[0] modifier bits, code the KeyboardEvent.code.
inline constexpr int kModShift = 1, kModCtrl = 2, kModAlt = 4, kModCapsLock = 8, kModNumLock = 16;
// kEventMotion: event[0], event[1] the movement; kEventButton: event[0] the
// button (0 left, 2 right), event[1] 1 pressed, 0 released; kEventPointerLock:
// event[0] 1 taken, 0 given back.

}  // namespace host::web
