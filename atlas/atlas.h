// The lesson atlas: every screen of the written chapters as a picture, a
// contact sheet per chapter, and a printable lesson book.
#pragma once

#include <string>

namespace atlas {

// Writes the atlas into `out_dir` from the data in `data_dir`: 0 when all
// that is written was written, 1 (with a message) when a file could not be.
int WriteAtlas(const std::string& out_dir, const std::string& data_dir);

}  // namespace atlas
