// The scripts of the chapters, one file each.
#pragma once

#include "app/lessons/animation.h"
#include "app/lessons/vocabulary.h"

namespace app::chapters {

const lessons::Chapter* Skeleton();
const lessons::Chapter* Muscles();
const lessons::Chapter* Blood();

// Shared by the muscles and the blood chapters.
extern const lessons::Animation kHeartBeatAnim;

}  // namespace app::chapters
