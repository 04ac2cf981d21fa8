/*
 * Parses the arguments, then loads each picture file in turn and draws it at one shared position
 * on an emulated VGA screen, which is written out once at the end. The screen is cleared before
 * the first file and not between files, so later pictures land on top of earlier ones. Before each
 * load the file system is pointed at the folder that file comes from. A file that fails is
 * reported and makes the exit status 1, but the remaining files are still drawn and the screen is
 * still written.
 */
#include "tools/picview/picview.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/capture.h"
#include "pictures/draw_list.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/filesystem.h"
#include "platform/machine.h"
#include "screen/fonts.h"
#include "screen/vga_draw.h"

namespace picview {

namespace {

// The folder files are read from, changed between files.
class FolderFileSystem final : public platform::FileSystem {
 public:
  void SetFolder(const std::string& dir) { inner_ = std::make_unique<platform::DirectoryFileSystem>(dir); }
  std::unique_ptr<platform::HostFile> Open(const std::string& name, platform::OpenMode mode, int& error) override {
    return inner_->Open(name, mode, error);
  }
  int Erase(const std::string& name) override { return inner_->Erase(name); }
  int Replace(const std::string& from, const std::string& to) override { return inner_->Replace(from, to); }

 private:
  // Starts at the current folder, so the forwarding calls have a target even before the first
  // SetFolder.
  std::unique_ptr<platform::DirectoryFileSystem> inner_ = std::make_unique<platform::DirectoryFileSystem>(".");
};

const char* Reason(std::uint16_t pic_result) {
  switch (pic_result) {
    case pictures::kPicOpenFailed:
      return "cannot be opened";
    case pictures::kPicReadFailed:
      return "is cut short";
    case pictures::kPicNoMemory:
      return "does not fit in memory";
    case pictures::kPicBadContents:
      return "is not a picture file (bad type word or packed data)";
    case pictures::kPicCloseFailed:
      return "cannot be closed";
    default:
      return "failed";
  }
}

int Usage(std::ostream& err) {
  err << "usage: picview [--data DIR] [--at X Y] FILE... --out OUT.png [--dump OUT.bin]\n";
  return 2;
}

// Accepts a whole decimal number from -32768 to 32767. "12x" fails because stoi stops after two of
// its three characters, and an empty or huge value fails through the exception. `v` is left alone
// on failure.
bool Coordinate(const std::string& s, std::int16_t& v) {
  try {
    std::size_t used = 0;
    const int n = std::stoi(s, &used);
    if (used != s.size() || n < -32768 || n > 32767) return false;
    v = static_cast<std::int16_t>(n);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& err) {
  std::string data, out, dump;
  std::int16_t x = 0, y = 0;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--data" && more) {
      data = args[++i];
    } else if (a == "--out" && more) {
      out = args[++i];
    } else if (a == "--dump" && more) {
      dump = args[++i];
    } else if (a == "--at" && i + 2 < args.size()) {
      if (!Coordinate(args[i + 1], x) || !Coordinate(args[i + 2], y)) return Usage(err);
      i += 2;
    } else if (!a.empty() && a[0] == '-') {
      return Usage(err);
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || out.empty()) return Usage(err);

  auto fs = std::make_unique<FolderFileSystem>();
  // Taken before the move: the machine then owns the object, and this reference is how the loop
  // still reaches it to change folders.
  FolderFileSystem& folder = *fs;
  platform::Machine machine({}, std::move(fs));
  pictures::InitPictures();
  screen::InitVga();
  pictures::MakeStdPalette();
  screen::ClearScreen();

  int status = 0;
  for (const std::string& file : files) {
    // A bare name is looked up in --data; a path, or any name without
    // --data, is read from its own folder, and the pictures a drawing names
    // are found beside it.
    const std::filesystem::path p(file);
    std::string name = file;
    if (!data.empty() && !p.has_parent_path()) {
      folder.SetFolder(data);
    } else {
      // For "sub/a.pic" the folder becomes "sub" and the name "a.pic".
      folder.SetFolder(p.has_parent_path() ? p.parent_path().string() : ".");
      name = p.filename().string();
    }
    pictures::PPicture pic = pictures::LoadPicture(name);
    if (!pic) {
      err << file << ": " << Reason(pictures::PicResult) << "\n";
      status = 1;
      continue;
    }
    // Reset for each file, or an error left by an earlier drawing would be reported against this
    // one.
    pictures::ListError = pictures::kListOk;
    // The list is not emptied between files, so its length now marks where this file's entries
    // begin: with 2 noted and 4 afterwards, entries 2 and 3 are printed.
    const std::size_t noted = machine.damaged_files.List().size();
    pic->Draw(x, y);
    if (pic->Kind() == pictures::PicKind::kDrawing && pictures::ListError != pictures::kListOk) {
      err << file << ": "
          << (pictures::ListError == pictures::kListBadRecord ? "drawing list stopped at a bad record"
                                                              : "a picture named in the drawing list failed to load")
          << "\n";
      // The nested files it met, each with what is wrong with it.
      const auto& list = machine.damaged_files.List();
      for (std::size_t i = noted; i < list.size(); ++i) err << "  " << list[i].name << ": " << list[i].what << "\n";
      status = 1;
    }
    pic->Done();
  }
  try {
    host::WriteShot(out, machine.vga);
    if (!dump.empty()) host::WriteDump(dump, machine.vga);
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
  return status;
}

}  // namespace picview
