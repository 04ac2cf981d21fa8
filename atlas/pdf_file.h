// A PDF the atlas writes: a new file beside its place, renamed in when whole.
#pragma once

#include <string>

#include "atlas/cairo_screen.h"
#include "atlas/new_file.h"

namespace atlas {

class PdfFile {
 public:
  // Throws std::runtime_error naming `path` when it cannot be made.
  PdfFile(const std::string& path, const char* title);
  cairo_surface_t* surface() const { return surface_.get(); }
  // Writes the document out and puts it in place; throws naming the path.
  void Finish();

 private:
  std::string path_;
  NewFile out_;
  Surface surface_;
};

}  // namespace atlas
