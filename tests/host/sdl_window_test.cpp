#if ANATOMY_HAS_SDL
// The program in a real window under a virtual X server shows what the
// headless host dumps for the same script, as a 4:3 picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/mickeys.h"
#include "tests/run_program.h"
#include "tests/x_display.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FindProgram;
using testing_support::Process;
using testing_support::XServer;

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A window dump of the X server (ZPixmap, true colour), as RGB.
struct XImage {
  int width = 0, height = 0;
  std::vector<std::array<std::uint8_t, 3>> rgb;
  std::array<std::uint8_t, 3> At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The 8 bits of a colour under `mask`.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const std::uint32_t bits = mask >> shift;
  const std::uint32_t v = (pixel & mask) >> shift;
  return static_cast<std::uint8_t>(v * 255 / bits);
}

XImage ReadXwd(const std::vector<std::uint8_t>& b) {
  XImage img;
  if (b.size() < 100) return img;
  auto field = [&](int i) { return Big32(b, static_cast<std::size_t>(i) * 4); };
  const std::uint32_t header_size = field(0), format = field(2), byte_order = field(7), bpp = field(11),
                      line = field(12), red = field(14), green = field(15), blue = field(16), ncolors = field(19);
  const int w = static_cast<int>(field(4)), h = static_cast<int>(field(5));
  const std::size_t data = header_size + std::size_t{ncolors} * 12;
  if (format != 2 || (bpp != 32 && bpp != 24) || data + std::size_t{line} * static_cast<std::size_t>(h) > b.size()) {
    return img;
  }
  img.width = w;
  img.height = h;
  const std::size_t bytes = bpp / 8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at =
          data + std::size_t{line} * static_cast<std::size_t>(y) + bytes * static_cast<std::size_t>(x);
      std::uint32_t p = 0;
      for (std::size_t k = 0; k < bytes; ++k) {
        const std::size_t shift = 8 * (byte_order == 0 ? k : bytes - 1 - k);
        p |= std::uint32_t{b[at + k]} << shift;
      }
      img.rgb.push_back({Channel(p, red), Channel(p, green), Channel(p, blue)});
    }
  }
  return img;
}

// Still screens of the program that the test looks at, and the keys that lead
// to each: the general explanation, a page of fine strokes. (The title and the
// menus animate, and the settings screen blinks its current line between its
// polls, so the window rightly shows other moments than a dump taken at one.)
struct Stage {
  const char* name;
  const char* before;
};
constexpr Stage kStages[] = {{"general-explanation", "key Enter\nidle\nkey 3\n"}};

// Each test runs on both ways of putting the picture in the window.
class SdlWindowTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("anatomy-window-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Dump(const std::string& host, const Stage& s, char which) const {
    return dir_ / (host + "-" + s.name + "-" + which + ".dump");
  }
  // At each stage two dumps a while apart, so that the window can be captured
  // between them.
  fs::path Script(const std::string& host) const {
    const fs::path p = dir_ / (host + ".txt");
    std::ofstream out(p);
    for (const Stage& s : kStages) {
      out << s.before << "idle\ndump " << Dump(host, s, 'a').string() << "\nwait 2500\ndump "
          << Dump(host, s, 'b').string() << "\n";
    }
    return p;
  }
  std::vector<std::string> Command(const fs::path& script) const {
    return {ANATOMY_BINARY, "--script", script.string(), "--data",  testing_support::ShippedData().string(),
            "--seed",       "1",        "--renderer",    GetParam()};
  }
  fs::path dir_;
};

// Each screen pixel's centre in the window has its colour through the DAC;
// the bars beside the 4:3 picture are black. Returns the number of faults and
// describes the first few.
int Mismatches(const XImage& img, const std::vector<std::uint8_t>& dump, int pic_x, int pic_w, std::string* what) {
  int wrong = 0;
  auto note = [&](const std::string& s) {
    if (wrong++ < 5 && what) *what += s + "\n";
  };
  if (img.width <= pic_x + pic_w - 1 || dump.size() != 64768u) {
    note("no picture");
    return wrong;
  }
  for (int y = 0; y < 200; ++y) {
    for (int px = 0; px < 320; ++px) {
      const std::uint8_t index = dump[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(px)];
      const int wx = pic_x + (2 * px + 1) * pic_w / 640;
      const int wy = (2 * y + 1) * img.height / 400;
      const auto c = img.At(wx, wy);
      for (int k = 0; k < 3; ++k) {
        const unsigned v = dump[64000 + index * 3u + static_cast<unsigned>(k)] & 0x3Fu;
        const int expect = static_cast<int>((v << 2) | (v >> 4));
        const int got = c[static_cast<std::size_t>(k)];
        if (std::abs(got - expect) > 6) {
          note("pixel " + std::to_string(px) + "," + std::to_string(y) + " at " + std::to_string(wx) + "," +
               std::to_string(wy) + " component " + std::to_string(k) + ": " + std::to_string(got) + " not " +
               std::to_string(expect));
        }
      }
    }
  }
  for (int y = 0; y < img.height; y += 7) {
    for (int bx : {0, pic_x / 2, pic_x - 1, pic_x + pic_w, img.width - 1}) {
      if (bx < 0 || bx >= img.width || (bx >= pic_x && bx < pic_x + pic_w)) continue;
      const auto c = img.At(bx, y);
      if (c[0] + c[1] + c[2] != 0) note("bar at " + std::to_string(bx) + "," + std::to_string(y) + " is not black");
    }
  }
  return wrong;
}

void ExpectWindowShows(const XImage& img, const std::vector<std::uint8_t>& dump, int pic_x, int pic_w) {
  std::string what;
  EXPECT_EQ(Mismatches(img, dump, pic_x, pic_w, &what), 0) << what;
}

// xwd's command line for a picture of the program's window, found by its class.
std::vector<std::string> GrabWindow(const std::string& xwd, const fs::path& out) {
  return {
      "/bin/sh", "-c",
      "exec '" + xwd + "' -silent -id \"$(xdotool search --class Anatomy | head -n 1)\" -out '" + out.string() + "'"};
}

// Runs a command on the X display; true when it succeeds.
bool OnDisplay(const std::vector<std::string>& env, std::vector<std::string> command) {
  command[0] = FindProgram(command[0]);
  if (command[0].empty()) return false;
  Process p(command, env);
  return p.Wait(std::chrono::seconds(20)) == std::optional<int>(0);
}

// Captures the program's window again and again, for a while, until `fits`
// takes a capture; false when none fitted, with what the last one got wrong.
template <class Fits>
bool CaptureUntil(const std::vector<std::string>& env, const fs::path& shot, std::chrono::seconds limit, Fits fits,
                  std::string& what) {
  const std::string xwd = FindProgram("xwd");
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    what.clear();
    Process grab(GrabWindow(xwd, shot), env);
    if (grab.Wait(std::chrono::seconds(20)) == 0 && fits(ReadXwd(ReadAll(shot)), what)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST_P(SdlWindowTest, ShowsTheHeadlessDumpScaledToFourByThree) {
  constexpr int kWidth = 800, kHeight = 500;
  // The 4:3 picture, centred: 667 x 500 with bars left and right.
  constexpr int kPicX = 66, kPicW = 667;
  // Then made wider, 900 x 500: the same picture, wider bars.
  constexpr int kWideWidth = 900, kWideHeight = 500, kWidePicX = 116, kWidePicW = 667;

  // The headless host's pictures of the script.
  std::vector<std::string> headless = Command(Script("headless"));
  headless.insert(headless.begin() + 1, "--headless");
  Process h(headless, {});
  ASSERT_EQ(h.Wait(std::chrono::seconds(60)), 0);

  const std::string xwd = FindProgram("xwd");
  ASSERT_FALSE(xwd.empty()) << "xwd is not installed (scripts/install-test-deps installs it)";
  const XServer x(1024, 768);
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
  std::vector<std::string> window = Command(Script("window"));
  window.insert(window.end(), {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
  Process w(window, env);

  for (const Stage& s : kStages) {
    SCOPED_TRACE(s.name);
    // Once the first dump of a stage is there, the window shows that picture.
    const fs::path first = Dump("window", s, 'a');
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(fs::exists(first) && fs::file_size(first) == 64768u) && std::chrono::steady_clock::now() < end &&
           !w.Wait(std::chrono::milliseconds(20))) {
    }
    ASSERT_TRUE(fs::exists(first)) << "the window host did not reach the stage";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Process grab(GrabWindow(xwd, dir_ / (std::string(s.name) + ".xwd")), env);
    ASSERT_EQ(grab.Wait(std::chrono::seconds(20)), 0);
    // Made wider, the window shows the picture again with wider bars.
    ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--class", "Anatomy", "windowsize", std::to_string(kWideWidth),
                                std::to_string(kWideHeight)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Process wide(GrabWindow(xwd, dir_ / (std::string(s.name) + "-wide.xwd")), env);
    ASSERT_EQ(wide.Wait(std::chrono::seconds(20)), 0);
  }
  // The script ends and the program with it, as a window close does.
  ASSERT_EQ(w.Wait(std::chrono::seconds(30)), 0);

  for (const Stage& s : kStages) {
    SCOPED_TRACE(s.name);
    const auto want = ReadAll(Dump("headless", s, 'a'));
    ASSERT_EQ(want.size(), 64768u);
    const auto got_a = ReadAll(Dump("window", s, 'a'));
    ASSERT_EQ(got_a, ReadAll(Dump("window", s, 'b')))
        << "the screen changed while it was captured; let the script stop on still screens";
    EXPECT_EQ(got_a, want) << "the window host ran the script to other pixels than the headless host";
    const XImage img = ReadXwd(ReadAll(dir_ / (std::string(s.name) + ".xwd")));
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    ExpectWindowShows(img, want, kPicX, kPicW);
    const XImage wide = ReadXwd(ReadAll(dir_ / (std::string(s.name) + "-wide.xwd")));
    ASSERT_EQ(wide.width, kWideWidth);
    ASSERT_EQ(wide.height, kWideHeight);
    ExpectWindowShows(wide, want, kWidePicX, kWidePicW);
  }
}

TEST_P(SdlWindowTest, RealKeysAndMouseDriveTheProgram) {
  // What the headless host shows: the main menu, the marker one line down,
  // then the general explanation chosen by its digit.
  const fs::path script = dir_ / "keys.txt";
  std::ofstream(script) << "idle\nkey Enter\nidle\ndump " << (dir_ / "menu.dump").string() << "\nkey Down\nidle\ndump "
                        << (dir_ / "down.dump").string() << "\nkey 3\nidle\ndump " << (dir_ / "page.dump").string()
                        << "\n";
  std::vector<std::string> headless = Command(script);
  headless.insert(headless.begin() + 1, "--headless");
  Process h(headless, {});
  ASSERT_EQ(h.Wait(std::chrono::seconds(60)), 0);

  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed (scripts/install-test-deps installs it)";
  const std::string xwd = FindProgram("xwd");
  ASSERT_FALSE(xwd.empty());
  const XServer x(1024, 768);
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
  // No window size given: on this screen, twice 320 x 240.
  Process w(
      {ANATOMY_BINARY, "--data", testing_support::ShippedData().string(), "--seed", "1", "--renderer", GetParam()},
      env);
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"}));

  // Captures the window until it shows `dump`, for a while.
  auto shows = [&](const char* name) {
    const auto want = ReadAll(dir_ / name);
    std::string what;
    const bool shown = CaptureUntil(
        env, dir_ / "real.xwd", std::chrono::seconds(15),
        [&](const XImage& img, std::string& why) {
          return img.width == 640 && img.height == 480 && Mismatches(img, want, 0, 640, &why) == 0;
        },
        what);
    if (!shown) ADD_FAILURE() << "the window does not show " << name << ":\n" << what;
    return shown;
  };

  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "Return"}));
  ASSERT_TRUE(shows("menu.dump"));
  // A click into the window gives the mouse to the program (and is not a click of its own).
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "click", "1"}));
  // The first motion only wakes the menu from its animation (which looks for
  // input between frames); one line then takes 18 mickeys in all.
  const int u = host::kHostUnitsPerMickey;
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "mousemove_relative", "--", "0", std::to_string(u)}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "mousemove_relative", "--", "0", std::to_string(19 * u)}));
  EXPECT_TRUE(shows("down.dump"));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "3"}));
  EXPECT_TRUE(shows("page.dump"));
  // Esc leaves the page, Esc in the main menu ends the program.
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "Escape"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "Escape"}));
  EXPECT_EQ(w.Wait(std::chrono::seconds(20)), 0);
}

TEST_P(SdlWindowTest, AltEnterWithNoWindowManagerFillsTheScreenOrChangesNothing) {
  // A still page, held long enough to look at it three times.
  const fs::path script = dir_ / "full.txt";
  const fs::path page = dir_ / "page.dump";
  std::ofstream(script) << "idle\nkey Enter\nidle\nkey 3\nidle\ndump " << page.string() << "\nwait 60000\n";
  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed (scripts/install-test-deps installs it)";
  const std::string xwd = FindProgram("xwd");
  ASSERT_FALSE(xwd.empty());
  // Nothing but the X server: no window manager answers a request for full screen.
  const XServer x(1280, 960);
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
  std::vector<std::string> command = Command(script);
  command.insert(command.end(), {"--window", "640x480"});
  Process w(command, env);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(fs::exists(page) && fs::file_size(page) == 64768u) && std::chrono::steady_clock::now() < end &&
         !w.Wait(std::chrono::milliseconds(20))) {
  }
  ASSERT_TRUE(fs::exists(page)) << "the window host did not reach the page";
  const auto want = ReadAll(page);
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"}));

  // The window's size once it shows the whole page, at 640 x 480 or filling
  // the screen, within a few seconds; 0 x 0 when it does not.
  auto shown = [&]() -> std::pair<int, int> {
    std::pair<int, int> size{0, 0};
    std::string what;
    const bool fits = CaptureUntil(
        env, dir_ / "full.xwd", std::chrono::seconds(5),
        [&](const XImage& img, std::string& why) {
          const bool size_ok = (img.width == 640 && img.height == 480) || (img.width == 1280 && img.height == 960);
          if (!size_ok) why = "a window of " + std::to_string(img.width) + " x " + std::to_string(img.height) + "\n";
          if (!size_ok || Mismatches(img, want, 0, img.width, &why) != 0) return false;
          size = {img.width, img.height};
          return true;
        },
        what);
    if (!fits) ADD_FAILURE() << "the window does not show the page:\n" << what;
    return size;
  };
  EXPECT_EQ(shown(), std::make_pair(640, 480));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "alt+Return"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_NE(shown(), std::make_pair(0, 0)) << "after the first Alt+Enter";
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "alt+Return"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(shown(), std::make_pair(640, 480)) << "after the second Alt+Enter";
}

// What a shell command on the display printed; "" when it failed.
std::string OnDisplayOutput(const std::vector<std::string>& env, const std::string& command, const fs::path& file) {
  Process p({"/bin/sh", "-c", command + " > '" + file.string() + "'"}, env);
  if (p.Wait(std::chrono::seconds(20)) != std::optional<int>(0)) return {};
  const auto bytes = ReadAll(file);
  return {bytes.begin(), bytes.end()};
}

TEST_P(SdlWindowTest, TheMouseIsTakenByAClickAndGivenBackByCtrlF10AndByTheFocus) {
  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed (scripts/install-test-deps installs it)";
  const XServer x(1024, 768);
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
  // 640 x 480 in the middle of the screen: from 192,144 to 831,623.
  Process w({ANATOMY_BINARY, "--data", testing_support::ShippedData().string(), "--seed", "1", "--renderer", GetParam(),
             "--window", "640x480"},
            env);
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"}));
  const fs::path out = dir_ / "xdotool.txt";
  // Where the pointer is after it is sent to the screen's corner.
  auto pointer_after_move = [&]() -> std::pair<int, int> {
    EXPECT_TRUE(OnDisplay(env, {"xdotool", "mousemove", "5", "5"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string where = OnDisplayOutput(env, "xdotool getmouselocation", out);
    int px = -1, py = -1;
    std::sscanf(where.c_str(), "x:%d y:%d", &px, &py);
    return {px, py};
  };
  // Tried for a few seconds, as the program takes its events in its own time;
  // `before` (a click, say) is done before each try.
  auto within_seconds = [&](auto&& before, auto&& holds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    do {
      before();
      if (holds()) return true;
    } while (std::chrono::steady_clock::now() < end);
    return false;
  };
  auto nothing = [] {};
  auto click_into_window = [&] { EXPECT_TRUE(OnDisplay(env, {"xdotool", "mousemove", "512", "384", "click", "1"})); };
  auto free = [&] { return pointer_after_move() == std::make_pair(5, 5); };
  auto held = [&] {
    const auto p = pointer_after_move();
    return p.first >= 192 && p.first < 832 && p.second >= 144 && p.second < 624;
  };
  auto title = [&] { return OnDisplayOutput(env, "xdotool search --class Anatomy getwindowname", out); };
  const std::string name = "\u05ea\u05d1\u05e0\u05d9\u05ea \u05d7\u05d9";  // the title screen's name
  auto plain_title = [&] { return title() == name + "\n"; };

  EXPECT_TRUE(free()) << "the pointer is held before a click";
  EXPECT_TRUE(plain_title()) << title();
  ASSERT_TRUE(within_seconds(click_into_window, held)) << "a click did not take the pointer";
  EXPECT_NE(title().find("Ctrl+F10"), std::string::npos) << "the title does not name the key that lets go";
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "ctrl+F10"}));
  EXPECT_TRUE(within_seconds(nothing, free)) << "Ctrl+F10 did not let the pointer go";
  EXPECT_TRUE(within_seconds(nothing, plain_title)) << title();

  // Another window takes the focus: the pointer goes back to the desktop.
  ASSERT_TRUE(within_seconds(click_into_window, held));
  Process other({FindProgram("xclock")}, env);
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--sync", "--class", "XClock", "windowfocus"}));
  EXPECT_TRUE(within_seconds(nothing, free)) << "the loss of the focus did not let the pointer go";
}

TEST_P(SdlWindowTest, F12SavesTheScreenAsTheScriptsShotDoesAndAtTheWindowsSize) {
  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed (scripts/install-test-deps installs it)";
  const fs::path script = dir_ / "shot.txt";
  const fs::path shot = dir_ / "shot.png";
  const fs::path pictures = dir_ / "pictures";
  std::ofstream(script) << "idle\nkey Enter\nidle\nkey 3\nidle\nshot " << shot.string() << "\nwait 60000\n";
  const XServer x(1024, 768);
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                        "XDG_PICTURES_DIR=" + pictures.string()};
  std::vector<std::string> command = Command(script);
  command.insert(command.end(), {"--window", "800x500"});
  Process w(command, env);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(fs::exists(shot) && fs::file_size(shot) > 0) && std::chrono::steady_clock::now() < end &&
         !w.Wait(std::chrono::milliseconds(20))) {
  }
  ASSERT_TRUE(fs::exists(shot)) << "the window host did not reach the page";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"}));
  ASSERT_TRUE(OnDisplay(env, {"xdotool", "key", "F12"}));
  std::vector<fs::path> saved;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (saved.size() < 2 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    saved.clear();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pictures, ec)) saved.push_back(e.path());
  }
  ASSERT_EQ(saved.size(), 2u) << "F12 did not save two pictures in " << pictures;
  // The shorter name first.
  std::sort(saved.begin(), saved.end(),
            [](const fs::path& a, const fs::path& b) { return a.string().size() < b.string().size(); });
  // anatomy-DATE-TIME.png and anatomy-DATE-TIME-667x500.png (the 4:3 picture of a window 500 high).
  const std::string small = saved[0].filename().string();
  EXPECT_EQ(small.rfind("anatomy-", 0), 0u) << small;
  EXPECT_EQ(saved[1].filename().string(), small.substr(0, small.size() - 4) + "-667x500.png");
  EXPECT_EQ(ReadAll(saved[0]), ReadAll(shot)) << "F12 saved another picture than the script's shot";
  const auto scaled = ReadAll(saved[1]);
  ASSERT_GT(scaled.size(), 24u);
  EXPECT_EQ(Big32(scaled, 16), 667u);
  EXPECT_EQ(Big32(scaled, 20), 500u);
  const std::string said = OnDisplayOutput(env, "xdotool search --class Anatomy getwindowname", dir_ / "title.txt");
  EXPECT_NE(said.find(saved[0].string()), std::string::npos) << "the title does not say where it went: " << said;
}

TEST_P(SdlWindowTest, WithoutASoundDeviceOneLineSaysTheSoundIsOff) {
  const XServer x(1024, 768);
  // ALSA with a card that is not there: its library reports the search at length.
  const std::vector<std::string> env = {"DISPLAY=" + x.Display(), "SDL_AUDIODRIVER=alsa", "ALSA_CARD=no-such-card",
                                        "SDL_VIDEODRIVER=x11"};
  const fs::path err = dir_ / "stderr.txt";
  Process w({"/bin/sh", "-c",
             "exec '" ANATOMY_BINARY "' --data '" ANATOMY_DATA "' --max-time 1500 --renderer " +
                 std::string(GetParam()) + " 2> '" + err.string() + "'"},
            env);
  ASSERT_EQ(w.Wait(std::chrono::seconds(30)), 124);
  const auto bytes = ReadAll(err);
  const std::string said(bytes.begin(), bytes.end());
  EXPECT_EQ(said.rfind("anatomy: no sound device, the sound is off", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlWindowTest, testing::Values("surface", "gpu"));

}  // namespace
#endif
