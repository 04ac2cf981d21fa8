// The scripts of the chapters, one file each.
#pragma once

#include "app/lessons/vocabulary.h"

namespace app::chapters {

const lessons::Chapter* Skeleton();

}  // namespace app::chapters
