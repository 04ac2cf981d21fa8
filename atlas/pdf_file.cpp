/*
 * Joins a cairo PDF surface to a NewFile, so that pages stream into the temporary file and the
 * target is replaced only once the document is complete.
 */
#include "atlas/pdf_file.h"

#include <cairo-pdf.h>

#include <stdexcept>

#include "atlas/cover.h"

namespace atlas {

namespace {

void ThrowUnlessWell(cairo_surface_t* s, const std::string& path) {
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

// surface_ writes into out_'s stream, so it is made after out_ and destroyed before it.
PdfFile::PdfFile(const std::string& path, const char* title)
    : path_(path),
      out_(path),
      surface_(cairo_pdf_surface_create_for_stream(WriteToStream, out_.Stream(), kPageW, kPageH)) {
  ThrowUnlessWell(surface_.get(), path_);
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title);
}

void PdfFile::Finish() {
  // Finishing writes the document's last bytes to the stream, so the status check and PutInPlace
  // must come after it.
  cairo_surface_finish(surface_.get());
  ThrowUnlessWell(surface_.get(), path_);
  out_.PutInPlace();
}

}  // namespace atlas
