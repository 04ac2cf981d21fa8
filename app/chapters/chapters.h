// The scripts of the chapters, one file each.
#pragma once

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"

namespace app::chapters {

const lessons::Chapter* Skeleton();
const lessons::Chapter* Muscles();
const lessons::Chapter* Breathing();

// Shared by the muscles and the blood chapters.
extern const lessons::Animation kHeartBeatAnim;

// The chest breathing out and in, in lesson 3 of the respiratory chapter.
extern const lessons::Animation kBreathingAnim;

}  // namespace app::chapters
