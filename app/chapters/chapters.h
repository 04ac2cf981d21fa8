// The scripts of the chapters, one file each.
#pragma once

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"

namespace app::chapters {

const lessons::Chapter* Skeleton();
const lessons::Chapter* Muscles();
const lessons::Chapter* Nerves();
const lessons::Chapter* Senses();
const lessons::Chapter* Urinary();
const lessons::Chapter* Digestion();
const lessons::Chapter* Hormones();
const lessons::Chapter* Breathing();
const lessons::Chapter* Blood();

// Shared by the muscles and the blood chapters.
extern const lessons::Animation kHeartBeatAnim;
extern const lessons::Animation kMuscleAnim;
extern const lessons::Animation kNerveSignalAnim;

// A ring that grows around a point with a click each time; the picture under
// it is left as it was.
void PointerCircle(lessons::Player& p, Point centre);

// The chest breathing out and in, in lesson 3 of the respiratory chapter.
extern const lessons::Animation kBreathingAnim;

}  // namespace app::chapters
