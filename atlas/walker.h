// Walks a chapter headless as a pupil who answers every wait would, and takes
// each screen as it stands at its waits and during its animations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/lessons/vocabulary.h"
#include "platform/video.h"

namespace atlas {

struct Shot {
  // "title", "menu", "LL-SS" (lesson, screen); an animation's moments "-a"
  // and "-b", and in the book's route "-1" to "-5" as well
  std::string name;
  bool at_wait = false;
  std::array<std::uint8_t, 64000> vram{};
  platform::DacTable dac{};
};

enum class Route {
  kBook,    // every lesson once, Enter at every wait; animations at more moments
  kGolden,  // the book's route, then each lesson again left by Esc at its first wait
};

using ShotSink = std::function<void(const Shot&)>;

// Runs `chapter` on the current machine, which has started up as the program
// does; throws std::runtime_error when the chapter stops answering.
void WalkChapter(const app::lessons::Chapter& chapter, Route route, const ShotSink& sink);

// Runs an activity of the program (the general explanation, say), taking its
// screen at its first wait under `name`; every wait is answered with Enter.
void WalkActivity(void (*activity)(), const std::string& name, const ShotSink& sink);

// The steps a shot named so was taken in: the chapter's title, its menu or a
// lesson's screen; nullptr for the moments of an animation.
const app::lessons::Steps* StepsOf(const app::lessons::Chapter& c, const std::string& shot_name);

// FNV-1a of the video memory and the DAC.
std::uint64_t Digest(const Shot& s);

}  // namespace atlas
