// The practice quiz on the shipped data, played in the test PC: the four
// answers of each question, the verdict and its sound, the ways the quiz
// ends, the title's band, and every item drawn where the quiz shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/observer.h"
#include "app/quiz/quiz.h"
#include "app/run_pictures.h"
#include "app/screen_pieces.h"
#include "app/state.h"
#include "app/texts.h"
#include "app/visual_text.h"
#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/sound_card.h"
#include "screen/fonts.h"
#include "screen/palette.h"
#include "screen/vga_draw.h"
#include "sound/music.h"
#include "sound/sound_state.h"
#include "sound/voc_file.h"
#include "sound/voice.h"
#include "tests/lesson_fixture.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"
#include "tests/sound_fixture.h"

namespace {

namespace quiz = app::quiz;
using testing_support::ReadBytes;
using testing_support::ScratchDir;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

platform::MachineConfig Seeded(std::uint32_t seed) {
  platform::MachineConfig cfg;
  cfg.seed = seed;
  return cfg;
}

using Screen = std::vector<std::uint8_t>;

Screen ScreenOf(const platform::Machine& m) { return Screen(m.vga.memory.begin(), m.vga.memory.begin() + 64000); }

int Count(const Screen& s, app::Box b, std::uint8_t colour) {
  int n = 0;
  for (int y = b.y1; y <= b.y2; ++y)
    for (int x = b.x1; x <= b.x2; ++x) n += s[static_cast<std::size_t>(y) * 320 + x] == colour;
  return n;
}

int Drawn(const Screen& s, app::Box b) {
  int n = 0;
  for (int y = b.y1; y <= b.y2; ++y)
    for (int x = b.x1; x <= b.x2; ++x) n += s[static_cast<std::size_t>(y) * 320 + x] != 0;
  return n;
}

// A key typed during the title's wait is dropped: scripts start after it
// (its 200 ms and the setting up, counted from power-on).
const std::string kPastTitle = "wait 300\n";

// The answer line of a slot, from the names' column to the screen's edge.
app::Box NameLine(int slot) {
  const std::int16_t y = quiz::NameY(slot);
  return {quiz::kNamesX, y, 319, static_cast<std::int16_t>(y + 7)};
}

constexpr app::Box kVerdictBox{quiz::kVerdictPlace.x, quiz::kVerdictPlace.y, 319, 190};

// The quiz from its start, as the main menu enters it (faded out), with the
// shipped data, the Hebrew font and the sound modules started; each wait
// after an answer is recorded.
class QuizRun : public testing_support::LessonRun, public app::Observer {
 public:
  struct Answered {
    int answer, right_slot;
    std::array<std::uint8_t, 4> slots;
    Screen screen;
    screen::Palette dac;
    std::uint64_t at_ns;
    bool dsp_playing;
  };

  QuizRun(const std::string& script, int voice, platform::MachineConfig cfg = {}) : LessonRun(script, std::move(cfg)) {
    platform::Randomize();
    sound::InitSoundCard();
    sound::InitVoice();
    app::HebrewFont = screen::LoadFont("Hebrew.bin");
    app::HebrewSize(1);
    app::Settings[app::kSetVoice] = static_cast<std::int16_t>(voice);
    app::MenuPalette = pictures::StandardPalette();
    screen::SetAllPalette(screen::Palette{});
    app::Faded = true;
    app::SetObserver(this);
  }
  ~QuizRun() override { app::SetObserver(nullptr); }
  void BeforeWait(bool) override {
    screen::Palette dac;
    std::copy(machine().vga.dac.begin(), machine().vga.dac.end(), dac.begin());
    const bool playing = machine().sound_card && machine().sound_card->dsp.Transferring();
    seen.push_back({quiz::QuizAnswer, quiz::RightSlot, quiz::SlotItems, ScreenOf(machine()), dac,
                    machine().clock.Nanos(), playing});
  }
  // A word written as the quiz writes its verdict, on a black screen.
  Screen Written(const char* text) {
    screen::SetFillStyle(1, 0);
    screen::Bar(0, 0, 319, 199);
    screen::SetColor(quiz::kNameColour);
    app::HebrewSize(2);
    app::WriteHebrew(quiz::kVerdictPlace.x, quiz::kVerdictPlace.y, text);
    app::HebrewSize(1);
    return ScreenOf(machine());
  }

  std::vector<Answered> seen;
};

bool SameIn(const Screen& a, const Screen& b, app::Box box) {
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x)
      if (a[static_cast<std::size_t>(y) * 320 + x] != b[static_cast<std::size_t>(y) * 320 + x]) return false;
  return true;
}

TEST(Quiz, FourDifferentNamesOneRightOnARandomLineAndItStandsInYellow) {
  QuizRun run(kPastTitle + Repeat("key 1\nkey Enter\n", 200) + "key 1\nkey Esc\n", 0);
  quiz::PracticeQuiz();
  ASSERT_EQ(run.seen.size(), 201u);
  std::set<int> right_lines;
  for (const auto& q : run.seen) {
    const std::set<int> items(q.slots.begin(), q.slots.end());
    EXPECT_EQ(items.size(), 4u) << "four different items";
    EXPECT_TRUE(*items.begin() >= 1 && *items.rbegin() <= quiz::kItemCount);
    ASSERT_TRUE(q.right_slot >= 1 && q.right_slot <= 4);
    EXPECT_EQ(std::count(q.slots.begin(), q.slots.end(), q.answer), 1) << "exactly one right name";
    EXPECT_EQ(q.slots[q.right_slot - 1], q.answer);
    right_lines.insert(q.right_slot);
    for (int s = 1; s <= 4; ++s) {
      const int yellow = Count(q.screen, NameLine(s), quiz::kRightNameColour);
      const int violet = Count(q.screen, NameLine(s), quiz::kNameColour);
      if (s == q.right_slot) {
        EXPECT_GT(yellow, 20) << "the right name written again in yellow";
        EXPECT_EQ(violet, 0);
      } else {
        EXPECT_EQ(yellow, 0) << "line " << s;
        EXPECT_GT(violet, 20) << "line " << s;
      }
    }
  }
  EXPECT_EQ(right_lines.size(), 4u) << "the right name comes on every line";
}

TEST(Quiz, EveryKeyButTheRightDigitIsWrong) {
  // One question a key; the right line is read from the quiz.
  for (char key = '1'; key <= '9'; ++key) {
    QuizRun run(kPastTitle + "key " + key + "\nkey Esc\n", 0, Seeded(5));
    quiz::PracticeQuiz();
    ASSERT_EQ(run.seen.size(), 1u) << key;
    const auto& q = run.seen[0];
    const bool right = key - '0' == q.right_slot;
    const Screen well_done = run.Written(app::texts::kQuizWellDone);
    const Screen wrong = run.Written(app::texts::kQuizWrong);
    EXPECT_TRUE(SameIn(q.screen, right ? well_done : wrong, kVerdictBox)) << key << " right line " << q.right_slot;
  }
}

// Colour components of a dump taken during a fade that do not stand at about
// one fraction of their menu colour.
int OffTheMenuColours(const std::vector<std::uint8_t>& d) {
  if (d.size() != 64768u) return -1;
  const screen::Palette standard = pictures::StandardPalette();
  const std::set<std::uint8_t> used(d.begin(), d.begin() + 64000);
  int off = 0;
  for (const std::uint8_t c : used) {
    for (int k = 0; k < 3; ++k) {
      const int was = standard[3 * c + k], now = d[64000 + 3 * c + k];
      off += now > was || (was > 20 && now < was / 3);
    }
  }
  return off;
}

TEST(Quiz, HowItEnds) {
  struct Case {
    const char* what;
    const char* script;
    std::size_t answers;
    bool faded;
  };
  const Case cases[] = {
      {"Esc in the chooser", "key Esc\n", 0, true},
      {"Enter on the leaving line", "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", 0, true},
      {"Enter on the fourth line answers", "key Down\nkey Down\nkey Down\nkey Enter\nkey Esc\n", 1, false},
      {"Esc after an answer", "key 2\nkey Esc\n", 1, false},
      {"a right click after an answer", "key 3\npress right\n", 1, false},
      {"Esc after two answers", "key 2\nkey Enter\nkey 4\nkey Esc\n", 2, false},
  };
  const screen::Palette standard = pictures::StandardPalette();
  for (const Case& c : cases) {
    QuizRun run(kPastTitle + c.script, 0, Seeded(11));
    quiz::PracticeQuiz();
    EXPECT_EQ(run.seen.size(), c.answers) << c.what;
    EXPECT_EQ(app::Faded, c.faded) << c.what;
    screen::Palette dac;
    std::copy(run.machine().vga.dac.begin(), run.machine().vga.dac.end(), dac.begin());
    if (c.faded) {
      EXPECT_EQ(dac, screen::Palette{}) << c.what << ": faded to black";
    } else {
      EXPECT_EQ(dac, standard) << c.what << ": the menu palette restored";
    }
    EXPECT_EQ(app::RunPicMode, app::RunPicModes::kLesson) << c.what;
    EXPECT_TRUE(run.machine().keys.Empty()) << c.what << ": every key was taken";
  }
}

TEST(Quiz, EscFadesFromThePaletteOnTheScreen) {
  // A question whose picture has its own palette, then one without: Esc in the
  // second fades the menu palette that the screen shows.
  std::size_t before = 0;
  {
    QuizRun look(kPastTitle + Repeat("key 1\nkey Enter\n", 60) + "key 1\nkey Esc\n", 0, Seeded(8));
    quiz::PracticeQuiz();
    ASSERT_EQ(look.seen.size(), 61u);
    for (std::size_t i = 0; i + 1 < look.seen.size() && !before; ++i) {
      if (quiz::kItems[look.seen[i].answer - 1].palette && !quiz::kItems[look.seen[i + 1].answer - 1].palette) {
        before = i + 1;
      }
    }
    ASSERT_GT(before, 0u);
  }
  const auto dir = ScratchDir("quiz-fade");
  const std::string mid = (dir / "mid.bin").string();
  QuizRun run(
      kPastTitle + Repeat("key 1\nkey Enter\n", static_cast<int>(before)) + "key Esc\nwait 60\ndump " + mid + " now\n",
      0, Seeded(8));
  quiz::PracticeQuiz();
  EXPECT_EQ(OffTheMenuColours(ReadBytes(mid)), 0) << "colours fading from another palette";
}

TEST(Quiz, EscOnTheFirstQuestionFadesFromTheScreenAfterALessonsPalette) {
  // A seed whose first question shows an item without a palette of its own.
  std::uint32_t seed = 0;
  for (std::uint32_t s = 1; s < 40 && !seed; ++s) {
    QuizRun look(kPastTitle + "key 1\nkey Esc\n", 0, Seeded(s));
    quiz::PracticeQuiz();
    ASSERT_EQ(look.seen.size(), 1u);
    if (!quiz::kItems[look.seen[0].answer - 1].palette) seed = s;
  }
  ASSERT_NE(seed, 0u);
  const auto dir = ScratchDir("quiz-first-fade");
  const std::string mid = (dir / "mid.bin").string();
  QuizRun run(kPastTitle + "key Esc\nwait 60\ndump " + mid + " now\n", 0, Seeded(seed));
  // A skeleton lesson was the last to load a palette file; the quiz comes faded.
  pictures::ShowPicture("msheled.pal", 1, 1);
  screen::SetAllPalette(screen::Palette{});
  quiz::PracticeQuiz();
  EXPECT_EQ(OffTheMenuColours(ReadBytes(mid)), 0) << "colours fading from the lesson's palette";
}

TEST(Quiz, AnArrowDuringTheTitleLeavesTheMarkerOnTheFirstLine) {
  // The title drops the arrow typed during its wait, both codes of it.
  QuizRun run("key Down\nkey Esc\n", 0, Seeded(3));
  quiz::PracticeQuiz();
  EXPECT_EQ(screen::MenuMarkY, quiz::kFirstNameY);
  EXPECT_EQ(app::Faded, true) << "Esc in the first question";
}

TEST(Quiz, TheTitleBandStandsInTheMenuPaletteDuringItsWait) {
  const auto dir = ScratchDir("quiz-title");
  const std::string title = (dir / "title.bin").string();
  QuizRun run("wait 100\ndump " + title + " now\nwait 200\nkey Esc\n", 0);
  quiz::PracticeQuiz();
  const auto d = ReadBytes(title);
  ASSERT_EQ(d.size(), 64768u);
  const Screen s(d.begin(), d.begin() + 64000);
  EXPECT_TRUE(std::equal(d.begin() + 64000, d.end(), pictures::StandardPalette().begin())) << "shown at once";
  EXPECT_GT(Count(s, {70, 40, 250, 100}, 12), 200) << "the title in size 4";
  struct Pixel {
    int x, y;
    std::uint8_t colour;
  };
  // The band and its three shapes, each filled without leaking.
  for (const Pixel p : {Pixel{10, 140, 15},
                        {300, 197, 15},
                        {55, 140, 0},
                        {265, 190, 0},
                        {128, 170, 0},
                        {100, 170, 10},
                        {106, 182, 10},
                        {159, 182, 12},
                        {136, 185, 12},
                        {136, 144, 12},
                        {175, 165, 12},
                        {200, 182, 9},
                        {224, 182, 9},
                        {214, 160, 0},
                        {250, 170, 0}}) {
    EXPECT_EQ(s[static_cast<std::size_t>(p.y) * 320 + p.x], p.colour) << p.x << "," << p.y;
  }
}

// The time the card spoke: from the speaker-on command to speaker-off.
struct Spoken {
  std::uint64_t on_ns = 0, off_ns = 0;
  int times = 0;
};

Spoken SpeechIn(const platform::Machine& m) {
  Spoken s;
  for (const platform::PortWrite& w : m.ports.Trace()) {
    if (w.port != 0x22C) continue;
    if (w.value == 0xD1) {
      s.on_ns = w.time_ns;
      ++s.times;
    }
    if (w.value == 0xD3 && s.on_ns) s.off_ns = w.time_ns;
  }
  return s;
}

std::size_t SpeakerWrites(const platform::Machine& m) {
  return static_cast<std::size_t>(std::count_if(m.ports.Trace().begin(), m.ports.Trace().end(),
                                                [](const platform::PortWrite& w) { return w.port == 0x61; }));
}

// How long a shipped voice file plays on the card.
double VoiceMs(const std::string& name) {
  const auto file = ReadBytes(std::filesystem::path(ANATOMY_DATA) / name);
  const std::size_t start = file[20] | file[21] << 8;
  const sound::VoicePlan plan = sound::ParseVoiceBlocks(std::span(file).subspan(start));
  double us = 0;
  for (const sound::VoiceStep& s : plan.steps) us += double(s.length) * (256 - s.time_constant);
  return us / 1000.0;
}

TEST(Quiz, TheVerdictIsSpokenByTheCardOrTheSpeakerBeforeTheRightNameComes) {
  struct Case {
    const char* what;
    bool card;
    int voice;
  };
  const Case cases[] = {
      {"card, voice on", true, 1},
      {"speaker, voice on", false, 1},
      {"card, voice off", true, 0},
      {"speaker, voice off", false, 0},
  };
  for (const Case& c : cases) {
    const auto dir = ScratchDir("quiz-speech");
    const std::string mid = (dir / "mid.bin").string();
    platform::MachineConfig cfg = c.card ? testing_support::WithCard() : testing_support::WithoutCard();
    cfg.seed = 3;
    // The first line's answer; a capture 150 ms into the word.
    QuizRun run(kPastTitle + "key 1\nwait 150\ndump " + mid + " now\nkey Esc\n", c.voice, cfg);
    run.machine().ports.StartTrace();
    quiz::PracticeQuiz();
    ASSERT_EQ(run.seen.size(), 1u) << c.what;
    const auto& q = run.seen[0];
    const bool right = q.right_slot == 1;
    const std::string file = c.card ? (right ? "tov.voc" : "taut.voc") : (right ? "vt4.pcd" : "vt6.dts");
    const Spoken spoken = SpeechIn(run.machine());
    const std::size_t speaker = SpeakerWrites(run.machine());
    if (c.voice == 0) {
      EXPECT_EQ(spoken.times, 0) << c.what;
      EXPECT_EQ(speaker, 0u) << c.what;
      continue;
    }
    if (c.card) {
      EXPECT_EQ(spoken.times, 1) << c.what;
      EXPECT_GE(double(spoken.off_ns - spoken.on_ns) / 1e6, VoiceMs(file) - 1.0) << c.what << ": played to its end";
      EXPECT_LE(spoken.off_ns, q.at_ns);
      EXPECT_FALSE(q.dsp_playing);
      EXPECT_EQ(speaker, 0u) << c.what;
    } else {
      EXPECT_EQ(spoken.times, 0) << c.what;
      // Each byte is eight steps of the speaker's data line.
      const auto bytes = ReadBytes(std::filesystem::path(ANATOMY_DATA) / file).size();
      EXPECT_GE(speaker, 8 * bytes) << c.what;
    }
    // In the middle of the word the verdict stands and the right name is not yet yellow.
    const auto d = ReadBytes(mid);
    ASSERT_EQ(d.size(), 64768u) << c.what;
    const Screen during(d.begin(), d.begin() + 64000);
    EXPECT_TRUE(SameIn(during, q.screen, kVerdictBox)) << c.what;
    EXPECT_EQ(Count(during, NameLine(q.right_slot), quiz::kRightNameColour), 0) << c.what;
    EXPECT_GT(Count(q.screen, NameLine(q.right_slot), quiz::kRightNameColour), 20) << c.what;
  }
}

TEST(Quiz, AThousandQuestionsShowEveryItemAndEachDrawsInItsRoom) {
  QuizRun run(kPastTitle + Repeat("key 1\nkey Enter\n", 999) + "key 1\nkey Esc\n", 0, Seeded(1000));
  quiz::PracticeQuiz();
  ASSERT_EQ(run.seen.size(), 1000u);
  std::array<int, quiz::kItemCount + 1> shown{};
  for (const auto& q : run.seen) {
    ASSERT_TRUE(q.answer >= 1 && q.answer <= quiz::kItemCount);
    ++shown[q.answer];
    const quiz::Item& item = quiz::kItems[q.answer - 1];
    // Above the prompt row; a line picture starts higher, on row 22.
    const app::Box room{quiz::kPictureRoom.x1, item.run ? std::int16_t{22} : quiz::kPictureRoom.y1,
                        quiz::kPictureRoom.x2, 191};
    EXPECT_GT(Drawn(q.screen, room), 1000) << "item " << q.answer << " draws";
  }
  for (int i = 1; i <= quiz::kItemCount; ++i) EXPECT_GE(shown[i], 1) << "item " << i << " shown";
}

TEST(QuizItems, NamesOfFifteenCharactersAllDifferent) {
  std::set<std::string> names;
  for (const quiz::Item& item : quiz::kItems) {
    const std::string cp = app::Cp862(item.name);
    EXPECT_EQ(cp.size(), quiz::kNameLength) << item.name;
    EXPECT_EQ(cp.find('?'), std::string::npos) << item.name;
    names.insert(item.name);
  }
  EXPECT_EQ(names.size(), quiz::kItems.size());
}

// A palette entry as hue (degrees), saturation and value (0 to 1).
struct HsvColour {
  double hue, saturation, value;
};

HsvColour Hsv(const screen::Palette& p, int entry) {
  const double r = p[3 * entry] / 63.0, g = p[3 * entry + 1] / 63.0, b = p[3 * entry + 2] / 63.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
  double hue = 0;
  if (d > 0) {
    hue = max == r ? 60 * (g - b) / d : max == g ? 60 * ((b - r) / d + 2) : 60 * ((r - g) / d + 4);
    if (hue < 0) hue += 360;
  }
  return {hue, max > 0 ? d / max : 0, max};
}

// Recognisably the same colour, at least as bright.
bool SameHueNoDarker(const HsvColour& shown, const HsvColour& named) {
  const double turn = std::abs(shown.hue - named.hue);
  return std::min(turn, 360 - turn) <= 10 && shown.saturation >= named.saturation - 0.2 && shown.value >= named.value;
}

TEST(QuizItems, TextColoursAreHeldToTheirHue) {
  // Entries 4 (28, 0, 0) and 14 (56, 56, 9) of the standard palette, and what
  // an item's palette may and may not make of them.
  screen::Palette p{};
  auto with = [&p](int entry, int r, int g, int b) {
    p[3 * entry] = static_cast<std::uint8_t>(r);
    p[3 * entry + 1] = static_cast<std::uint8_t>(g);
    p[3 * entry + 2] = static_cast<std::uint8_t>(b);
    return Hsv(p, entry);
  };
  const HsvColour red = with(4, 28, 0, 0), yellow = with(14, 56, 56, 9);
  EXPECT_TRUE(SameHueNoDarker(red, red));
  EXPECT_TRUE(SameHueNoDarker(with(4, 63, 8, 8), red));        // a brighter red
  EXPECT_FALSE(SameHueNoDarker(with(4, 20, 0, 0), red));       // darker
  EXPECT_FALSE(SameHueNoDarker(with(4, 63, 30, 24), red));     // salmon
  EXPECT_FALSE(SameHueNoDarker(with(4, 63, 0, 20), red));      // towards violet
  EXPECT_FALSE(SameHueNoDarker(with(14, 40, 63, 9), yellow));  // green
  EXPECT_TRUE(SameHueNoDarker(with(14, 63, 63, 20), yellow));
}

TEST(QuizItems, EachDrawsInItsRoomAndKeepsTheTextColours) {
  testing_support::LessonRun run("");
  const screen::Palette standard = pictures::StandardPalette();
  for (int n = 1; n <= quiz::kItemCount; ++n) {
    const quiz::Item& item = quiz::kItems[n - 1];
    screen::SetFillStyle(1, 0);
    screen::Bar(0, 0, 319, 199);
    app::RunPicMode = app::RunPicModes::kQuiz;
    screen::SetAllPalette(standard);
    pictures::CurPalette = standard;
    // The item alone, without its caption.
    if (item.palette) pictures::ShowPicture(item.palette, quiz::kPicturePlace.x, quiz::kPicturePlace.y);
    if (item.picture) pictures::ShowPicture(item.picture, quiz::kPicturePlace.x, quiz::kPicturePlace.y);
    if (item.run) app::ShowRunPicture(item.run);
    app::RunPicMode = app::RunPicModes::kLesson;
    const Screen s = ScreenOf(run.machine());
    const std::int16_t top = item.run ? 22 : quiz::kPicturePlace.y;
    EXPECT_GT(Drawn(s, {quiz::kPictureRoom.x1, top, quiz::kPictureRoom.x2, 199}), 1000) << "item " << n;
    EXPECT_EQ(Drawn(s, {0, 0, 319, static_cast<std::int16_t>(top - 1)}), 0) << "item " << n << " above its place";
    EXPECT_EQ(Drawn(s, {quiz::kAnswersX, 0, 319, 199}), 0) << "item " << n << " under the answers";
    EXPECT_EQ(Drawn(s, {0, top, 0, 199}), 0) << "item " << n << " left of its place";
    // The answer's wait writes its prompt from row 192. A numbered part, the
    // kidney's ureter (item 21), or a label of the ear, the skin or the eye
    // (items 23 to 25) must not stand there or in the two rows above it.
    if (item.caption != nullptr || n == 21 || (n >= 23 && n <= 25)) {
      EXPECT_EQ(Drawn(s, {0, 190, static_cast<std::int16_t>(quiz::kAnswersX - 1), 199}), 0)
          << "item " << n << " under the prompt";
    }
    // Under its palette the quiz's texts keep their colours: black stays
    // black, and each colour they are written in is the standard one or the
    // same hue made brighter (an own palette may brighten the entry its
    // screen's caption is drawn in); the help's colour shows on black.
    const screen::Palette& p = pictures::CurPalette;
    EXPECT_TRUE(std::equal(p.begin(), p.begin() + 3, standard.begin())) << "item " << n << ", colour 0";
    for (const int c : {4, 12, 13, 14}) {
      EXPECT_TRUE(SameHueNoDarker(Hsv(p, c), Hsv(standard, c))) << "item " << n << ", colour " << c;
    }
    const int help = p[3 * quiz::kHelpColour] + p[3 * quiz::kHelpColour + 1] + p[3 * quiz::kHelpColour + 2];
    EXPECT_GE(help, 60) << "item " << n << ": the help's colour";
  }
}

// A menu's tune resets the card, as every menu does; the next word must still
// play at its own rate.
TEST(QuizSpeech, EachWordAfterAMenuPlaysAtItsRate) {
  testing_support::LessonRun run("wait 100000\n", testing_support::WithCard());
  sound::InitSoundCard();
  sound::InitVoice();
  ASSERT_TRUE(sound::VoiceReady);
  const double word_ms = VoiceMs("tov.voc");
  const std::size_t blocks = run.machine().heap.BlocksInUse();
  for (int round = 1; round <= 3; ++round) {
    sound::InitMusic();
    sound::PlayTune2();
    platform::Delay(300);
    sound::StopTune();
    sound::DoneMusic();
    run.machine().ports.StartTrace();
    sound::PlayVoiceFile("tov.voc");
    const Spoken s = SpeechIn(run.machine());
    ASSERT_EQ(s.times, 1) << round;
    EXPECT_NEAR(double(s.off_ns - s.on_ns) / 1e6, word_ms, 5.0) << "word " << round;
  }
  EXPECT_EQ(run.machine().heap.BlocksInUse(), blocks) << "each word's block released";
}

}  // namespace
