/*
 * Runs the program on a simulated machine, collects its screens and turns them into PNG files,
 * contact sheets, a lesson book and quiz sheets. WriteAtlas leads: for the general explanation and
 * each written chapter WalkHeadless runs the program once, and Keep gathers the shots. ScreenPage
 * then joins a chapter's shot with the records, captions and picture labels that belong to it. The
 * walk in progress and the set of damaged files are shared variables, so walks must run one after
 * another.
 */
#include "atlas/atlas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/activities.h"
#include "app/chapters/registry.h"
#include "app/general_explanation.h"
#include "app/lessons/footprint.h"
#include "app/program.h"
#include "atlas/book.h"
#include "atlas/lesson_names.h"
#include "atlas/new_file.h"
#include "atlas/picture_labels.h"
#include "atlas/quiz_sheet.h"
#include "atlas/reading_order.h"
#include "atlas/sheet.h"
#include "atlas/shows_picture.h"
#include "atlas/walker.h"
#include "formats/records.h"
#include "host/capture.h"
#include "host/shipped_files.h"
#include "platform/damaged_files.h"
#include "platform/filesystem.h"
#include "platform/machine.h"

namespace atlas {
namespace {

namespace fs = std::filesystem;

// What the program run under the atlas walks: a chapter, or the general explanation.
struct Walk {
  const app::lessons::Chapter* chapter = nullptr;
  std::vector<Shot>* shots = nullptr;
  std::vector<QuizQuestion>* quiz = nullptr;  // the quiz's items instead
};
// RunProgram is given a function without arguments, so WalkMain and Keep find their chapter and
// their output lists here. It must be set before the run starts.
Walk current;
// The data files found damaged by any walk, each named once.
std::set<std::string> damaged;

void Keep(const Shot& s) {
  // A screen is taken at its last wait: a later shot of the same name replaces it.
  for (Shot& old : *current.shots) {
    if (old.name == s.name) {
      // Replaced in place, so a screen keeps the position of its first shot in the list.
      old = s;
      return;
    }
  }
  current.shots->push_back(s);
}

void WalkMain() {
  app::StartUp();
  // The quiz is tested first: a quiz walk also has a null chapter, which would otherwise mean the
  // general explanation.
  if (current.quiz) {
    *current.quiz = DrawQuizItems();
  } else if (current.chapter) {
    WalkChapter(*current.chapter, Route::kBook, &Keep);
  } else {
    WalkActivity(&app::GeneralExplanation, "general", &Keep);
  }
}

// Each walk gets a new machine with the same clock and seed, so no walk starts from what an
// earlier one left in the machine. The shots are returned only after the run has ended with code
// 0; any other code throws.
std::vector<Shot> WalkHeadless(const app::lessons::Chapter* chapter, const std::string& data_dir,
                               std::vector<QuizQuestion>* quiz = nullptr) {
  std::vector<Shot> shots;
  platform::MachineConfig cfg;
  cfg.start_ns = std::uint64_t{9} * 3600 * 1000000000u;
  cfg.seed = 1;
  auto files = std::make_unique<platform::DirectoryFileSystem>(data_dir);
  // The machine takes ownership of the file system on the next line. Moving the pointer does not
  // move the object, so this reference still serves after the run.
  const platform::DirectoryFileSystem& data = *files;
  platform::Machine machine(cfg, std::move(files));
  current = {chapter, &shots, quiz};
  const int code = platform::RunProgram(WalkMain);
  // The pointers lead to this call's locals and must not outlive it.
  current = {};
  host::NoteChangedShippedFiles(data, machine.damaged_files);
  // Damage is printed before the exit code is tested, so it is named even when the run failed. The
  // upper-case name is the key, so set.dat and SET.DAT count as one file across all walks.
  for (const platform::DamagedFile& f : machine.damaged_files.List()) {
    if (damaged.insert(platform::UpperDosName(f.name)).second)
      std::cerr << "anatomy: " << f.name << ": " << f.what << "\n";
  }
  if (code != 0) throw std::runtime_error("the program ended with exit code " + std::to_string(code));
  return shots;
}

// The whole record file held in memory, so that page texts can be looked up by number without
// running the program.
class Records {
 public:
  // Read as the program opens it; no script numbers a record past kMaxRecords.
  explicit Records(const std::string& data_dir) {
    platform::DirectoryFileSystem files(data_dir);
    int error = 0;
    const auto f = files.Open(kFile, platform::OpenMode::kRead, error);
    if (!f) throw std::runtime_error(std::string(kFile) + ": " + platform::FileErrorText(error));
    // The cap bounds the memory taken: at 26 bytes a record, 65536 records are 1,703,936 bytes.
    bytes_.resize(std::min<std::uint64_t>(f->Size(), std::uint64_t{kMaxRecords} * formats::kRecordSize));
    std::size_t got = 0;
    if (const int err = f->Read(bytes_.data(), bytes_.size(), got); err != 0 || got != bytes_.size())
      throw std::runtime_error(std::string(kFile) + ": " + (err ? platform::FileErrorText(err) : "is cut short"));
  }
  std::string Line(int n) const { return ReadingOrder(Stored(n)); }
  // A line set in the middle (blanks before it, shorter than a full line) is a heading.
  TextLine Text(int n) const {
    const std::string_view s = Stored(n);
    // A line of 20 characters that begins with a blank is a heading; a full line of 25 that begins
    // with one is not.
    return {ReadingOrder(s), !s.empty() && s.front() == ' ' && s.size() < formats::kRecordChars};
  }
  std::vector<TextLine> Of(const app::lessons::Footprint& footprint) const {
    std::vector<TextLine> out;
    for (const auto& m : footprint) {
      if (const auto* r = std::get_if<app::lessons::mark::Records>(&m)) {
        for (int n = r->first; n <= r->last; ++n) out.push_back(Text(n));
        // An empty line closes each run of records, so that two runs in a row stay apart.
        out.emplace_back();
      }
    }
    return out;
  }

 private:
  // With 26-byte records, record 3 has its length byte at offset 78 and its text from 79. A number
  // past the end gives an empty text, and a last record that is cut off gives what there is of it.
  // The view points into bytes_ and is good only while this object lives.
  std::string_view Stored(int n) const {
    const std::size_t at = static_cast<std::size_t>(n) * formats::kRecordSize;
    if (at >= bytes_.size()) return {};
    const std::size_t len = std::min<std::size_t>(static_cast<unsigned char>(bytes_[at]), formats::kRecordChars);
    return std::string_view(bytes_).substr(at + 1, len);
  }
  static constexpr const char* kFile = "korib.dat";
  static constexpr int kMaxRecords = 65536;
  std::string bytes_;
};

// A screen as the book shows it: where it stands, its text, whether it shows a picture.
Page ScreenPage(const Shot& s, const app::lessons::Steps* steps, const Records& records, const PictureLabels& labels) {
  Page p{s, s.name};
  if (!steps) return p;
  // The name 03-12 means lesson 3, screen 12. Names of another shape set neither number.
  if (s.name.size() == 5 && s.name[2] == '-') {
    p.lesson = std::stoi(s.name.substr(0, 2));
    p.screen = std::stoi(s.name.substr(3));
  }
  const app::lessons::Footprint footprint = app::lessons::FootprintOf(*steps);
  p.lines = records.Of(footprint);
  std::vector<app::Box> text;
  for (const auto& m : footprint) {
    if (const auto* r = std::get_if<app::lessons::mark::Records>(&m)) text.push_back(r->box);
    if (const auto* c = std::get_if<app::lessons::mark::Caption>(&m)) {
      text.push_back(c->box);
      // The key prompt is left out of the printed screen, and so of its words.
      if (!c->text.empty() && c->box.y1 < kPromptTop) p.words.push_back(CaptionWords(c->text));
    }
    if (const auto* pic = std::get_if<app::lessons::mark::Picture>(&m)) {
      for (std::string& l : labels.Of(pic->file)) {
        // A label shared by several pictures of one screen is listed once, where it first came up.
        if (std::find(p.labels.begin(), p.labels.end(), l) == p.labels.end()) p.labels.push_back(std::move(l));
      }
    }
  }
  // This needs the complete list of text boxes, so it follows the loop. The answer rests on the
  // shot and those boxes, not on whether the steps name a picture.
  p.picture = ShowsPicture(s, text);
  return p;
}

void WritePng(const fs::path& path, const Shot& s) {
  platform::Vga vga;
  std::copy(s.vram.begin(), s.vram.end(), vga.memory.begin());
  vga.dac = s.dac;
  NewFile out(path);
  try {
    host::WritePng(out.Stream(), path.string(), host::ScreenRgb(vga), platform::kScreenWidth, platform::kScreenHeight);
  } catch (const std::exception&) {
    throw std::runtime_error(path.string() + ": cannot be written");
  }
  // Reached only when the whole picture was written without an exception.
  out.PutInPlace();
}

}  // namespace

int WriteAtlas(const std::string& out_dir, const std::string& data_dir) {
  // Declared first so that it is destroyed last, after everything below has finished with the
  // fonts.
  const FontCaches fonts;
  damaged.clear();
  try {
    const fs::path out(out_dir);
    MakeFolder(out, true);
    const Records records(data_dir);
    const PictureLabels labels(ANATOMY_SOURCE_DATA);
    std::vector<ChapterPages> book;
    std::vector<ChapterPages> sheets;

    std::cerr << "atlas: the general explanation\n";
    MakeFolder(out / "00");
    ChapterPages general{"00", "הסבר כללי", {}};
    for (const Shot& s : WalkHeadless(nullptr, data_dir)) {
      WritePng(out / "00" / (s.name + ".png"), s);
      Page p{s, s.name};
      // Each shot of the general explanation carries the full range of its records, and with no
      // picture the book sets it as text alone.
      for (int n = app::kGeneralFirstRecord; n <= app::kGeneralLastRecord; ++n) p.lines.push_back(records.Text(n));
      p.picture = false;
      general.pages.push_back(std::move(p));
    }
    book.push_back(std::move(general));

    for (const app::chapters::Entry& e : app::chapters::All()) {
      const app::lessons::Chapter* chapter = e.script ? e.script() : nullptr;
      if (!chapter) {
        std::cerr << "atlas: chapter " << e.key << " (" << e.name << ") is not written yet; left out\n";
        continue;
      }
      std::cerr << "atlas: chapter " << e.key << " (" << e.name << ")\n";
      const std::string folder = std::string("0") + e.key;
      MakeFolder(out / folder);
      // The sheet takes every shot of the chapter, while the book's pages take only those that
      // have steps.
      ChapterPages sheet{folder, e.title, {}};
      ChapterPages pages{folder, e.title, {}};
      pages.lessons = LessonNames(chapter->menu);
      std::vector<Shot> moments;  // of the animation on the screen to come
      for (const Shot& s : WalkHeadless(chapter, data_dir)) {
        WritePng(out / folder / (s.name + ".png"), s);
        const app::lessons::Steps* steps = StepsOf(*chapter, s.name);
        Page p = ScreenPage(s, steps, records, labels);
        sheet.pages.push_back(p);
        if (!steps) {
          moments.push_back(s);
          continue;
        }
        // The moments that differ from the one before, in their order.
        std::uint64_t last = Digest(s);
        // The comparison starts from the screen itself and moves on with each moment kept: for a
        // screen A, the moments A, B, B, A leave B, A. The name test ties 02-05-1 to the screen
        // 02-05.
        for (const Shot& m : moments) {
          if (!m.name.starts_with(s.name + "-") || Digest(m) == last) continue;
          last = Digest(m);
          p.moments.push_back(m);
        }
        // Shots that did not belong to this screen are dropped too, so none carries over to the
        // next one.
        moments.clear();
        pages.pages.push_back(std::move(p));
      }
      WriteSheet(sheet, (out / (folder + ".png")).string());
      book.push_back(std::move(pages));
    }
    std::cerr << "atlas: the lesson book\n";
    WriteBook(book, (out / "atlas.pdf").string());
    std::cerr << "atlas: the quiz worksheets\n";
    std::vector<QuizQuestion> quiz;
    WalkHeadless(nullptr, data_dir, &quiz);
    DrawChoices(quiz, 1);
    WriteQuizSheets(quiz, (out / "quiz.pdf").string());
  } catch (const std::exception& e) {
    std::cerr << "anatomy: atlas: " << e.what() << "\n";
    return 1;
  }
  // Damaged data does not stop the atlas: everything has been written here, and the exit code
  // alone tells of the damage.
  return damaged.empty() ? 0 : platform::kExitDamagedData;
}

}  // namespace atlas
