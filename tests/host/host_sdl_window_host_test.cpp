/*
 * Runs small programs inside host::RunInWindow and checks what reached them. A program is a plain
 * function without captures, so it leaves what it saw in the global g_seen. The input tests push
 * SDL events from inside the program and let the host take them through calls such as ReadKey,
 * KeyPressed or Delay. The checks wait until Run has returned, because the host may end a program
 * in the middle of a call. The last two tests follow the sound instead, from a counting source to
 * the device.
 */
#if ANATOMY_HAS_SDL
// The window host on SDL's dummy drivers: host events pushed by the program
// itself reach it as keystrokes, breaks and mouse events; the clock keeps pace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/sdl/window_host.h"
#include "platform/bios_data.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/test_machine.h"

namespace {

// What the test programs saw.
struct Seen {
  bool exit_ran = false;
  // Set after a call that must not return, so it normally stays false; the Alt+Enter test uses it
  // the other way round, for a key buffer found empty.
  bool went_on = false;
  bool broke = false;
  // Bytes as ReadKey returns them, except in the break test, which stores scan code and character
  // together as one number.
  std::vector<int> keys;
  std::vector<std::uint16_t> mouse_events;
  int mickeys_x = 0, mickeys_y = 0;
  int mickeys_after_release = 0;
  std::uint64_t wall_ns = 0, emulated_ns = 0;
};
Seen g_seen;

// A failed ASSERT_EQ returns from this function alone: the refused event is reported, but the
// calling program runs on.
void Push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError(); }

// Pushes the press without a release. The modifiers travel in the event itself, so no Ctrl or Alt
// press has to come first.
void PushKey(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  Push(e);
}

// The host does not hand its window to the program, so this tries the ids 1 to 63 and takes the
// first that SDL knows; null when there is none.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

// The event carries the id of the live window, so call this from a running program, while the
// window exists.
void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = SDL_GetWindowID(TheWindow());
  Push(e);
}

// The answers of KeyPressed are dropped: the calls are made to give the host its turns at the
// queued events.
void Poll(int n) {
  for (int i = 0; i < n; ++i) platform::KeyPressed();
}

class SdlHostTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these when it starts its drivers, so they must be set before Run. Overwriting also
    // undoes the disk driver that the last test chooses, should another test follow in the same
    // process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_seen = Seen{};
  }
  // Returns the exit code once the program has returned or the host has ended it. Programs must be
  // captureless lambdas, as the parameter is a plain function pointer.
  int Run(void (*program)(), std::optional<host::ScriptRunner> script = std::nullopt) {
    return host::RunInWindow(tm_.machine(), std::move(script), host::WindowOptions{640, 480}, program);
  }
  static host::ScriptRunner Script(const std::string& text) {
    std::istringstream in(text);
    return host::ScriptRunner(host::ParseScript(in));
  }
  testing_support::TestMachine tm_;
};

TEST_F(SdlHostTest, ClosingTheWindowEndsAtOnceThroughTheExitProcedures) {
  const int code = Run([] {
    platform::SetExitProc([] { g_seen.exit_ran = true; });
    platform::video_bios::SetMode(platform::kModeVga256);
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // No Esc is ever pushed, so the loop can end only by the host stopping the program inside
    // ReadKey.
    while (platform::ReadKey() != 27) {
    }
    g_seen.went_on = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(g_seen.exit_ran);
  EXPECT_FALSE(g_seen.went_on);
}

TEST_F(SdlHostTest, WindowCloseEventEndsTooWithExitCodeZero) {
  const int code = Run([] {
    platform::SetExitCode(0);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    platform::ReadKey();
    g_seen.went_on = true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(g_seen.went_on);
}

TEST_F(SdlHostTest, HostKeysBecomeBiosKeystrokes) {
  const int code = Run([] {
    PushKey(SDL_SCANCODE_7, SDLK_7);
    PushKey(SDL_SCANCODE_UP, SDLK_UP);
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);  // no keystroke
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    // An extended key takes two reads, 0 and then its scan code. The five presses thus give five
    // bytes: one for 7, two for Up, one for Return, none for Shift and one for Esc, which must
    // come last because it ends the loop.
    while (true) {
      const int c = static_cast<unsigned char>(platform::ReadKey());
      g_seen.keys.push_back(c);
      if (c == 27) break;
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g_seen.keys, (std::vector<int>{'7', 0, 0x48, 13, 27}));
}

TEST_F(SdlHostTest, CtrlPauseRaisesTheBreakInterrupt) {
  Run([] {
    // The test's own handler stands in the vector, so the break sets a flag and the program goes
    // on to look at the buffer.
    platform::SetIntVec(platform::kVecCtrlBreak, [] { g_seen.broke = true; });
    PushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
    Poll(3);
    platform::KeyBuffer& keys = platform::Machine::Current().keys;
    while (!keys.Empty()) {
      const platform::Keystroke k = keys.Pop();
      g_seen.keys.push_back(k.scan << 8 | k.ascii);
    }
  });
  EXPECT_TRUE(g_seen.broke);
  // No keystroke of the host's own; the BIOS's 0000h for the break is passed
  // over by the console's polls.
  EXPECT_EQ(g_seen.keys, std::vector<int>{});
}

TEST_F(SdlHostTest, MouseMotionAndButtonsReachTheDriverFromAClickUntilCtrlF10OrTheFocusGoes) {
  Run([] {
    platform::mouse_driver::Reset();
    platform::mouse_driver::SetEventHandler(
        0x1F, [](const platform::MouseEventRegs& r) { g_seen.mouse_events.push_back(r.ax); });
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // These 40 mickeys come before the mouse is taken. If they leaked through, the vertical count
    // below would be 58 instead of 18.
    e.motion.yrel = 40 * host::kHostUnitsPerMickey;
    SDL_Event b{};
    b.button.button = SDL_BUTTON_LEFT;
    auto click = [&](Uint8 button) {
      b.button.button = button;
      b.type = SDL_MOUSEBUTTONDOWN;
      Push(b);
      b.type = SDL_MOUSEBUTTONUP;
      Push(b);
    };
    // With the focus but before a click, motion is not the program's.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(e);
    Poll(3);
    // The click that takes the mouse is not the program's either.
    click(SDL_BUTTON_LEFT);
    Poll(3);
    e.motion.xrel = -2 * host::kHostUnitsPerMickey;
    e.motion.yrel = 18 * host::kHostUnitsPerMickey;
    Push(e);
    click(SDL_BUTTON_LEFT);
    // A press with no release, which is why the expected events end with the right button going
    // down.
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    Push(b);
    b.button.button = SDL_BUTTON_MIDDLE;  // not a button of the driver's
    Push(b);
    Poll(3);
    // Reading also clears the counters; the second read below relies on that to count from zero.
    const auto m = platform::mouse_driver::ReadMotionCounters();
    g_seen.mickeys_x = m.cx;
    g_seen.mickeys_y = m.dx;
    // Let go by Ctrl+F10, and by the loss of the focus: motion and clicks no
    // longer reach the driver, the next click takes the mouse again.
    for (const bool by_key : {true, false}) {
      if (by_key) {
        PushKey(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL);
      } else {
        // After Ctrl+F10 the mouse is free, so this click takes it again and is itself swallowed.
        // Without it the loss of focus would have nothing to release.
        click(SDL_BUTTON_LEFT);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      }
      Poll(3);
      e.motion.yrel = 40 * host::kHostUnitsPerMickey;
      Push(e);
      Poll(3);
      // The focus comes back only after the motion has been polled, so that motion meets a window
      // without focus.
      if (!by_key) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    Poll(3);
    const auto after = platform::mouse_driver::ReadMotionCounters();
    // The event still holds -2 mickeys across beside the 40 down, so each leaked pass would add
    // 38; the two directions cannot cancel out to 0.
    g_seen.mickeys_after_release = after.cx + after.dx;
  });
  EXPECT_EQ(g_seen.mickeys_x, -2);
  EXPECT_EQ(g_seen.mickeys_y, 18);
  EXPECT_EQ(g_seen.mickeys_after_release, 0);
  EXPECT_EQ(g_seen.mouse_events, (std::vector<std::uint16_t>{platform::kMouseMotion, platform::kMouseLeftDown,
                                                             platform::kMouseLeftUp, platform::kMouseRightDown}));
}

TEST_F(SdlHostTest, TheWallClockKeepsPaceWithDelaysAndWaitLoops) {
  Run([] {
    platform::Machine& m = platform::Machine::Current();
    const std::uint64_t wall0 = host::WallNanos();
    const std::uint64_t emu0 = m.clock.Nanos();
    platform::Delay(150);
    // A plain wait loop over four timer ticks.
    const std::uint32_t t = platform::BiosTickCount();
    while (platform::BiosTickCount() < t + 4) platform::KeyPressed();
    g_seen.wall_ns = host::WallNanos() - wall0;
    g_seen.emulated_ns = m.clock.Nanos() - emu0;
  });
  EXPECT_GE(g_seen.emulated_ns, 150'000'000u + 3 * 54'000'000u);
  // Never faster than the PC would be; a little behind at most.
  EXPECT_GE(g_seen.wall_ns + 3'000'000u, g_seen.emulated_ns);
}

TEST_F(SdlHostTest, ScriptDrivesTheWindowAndEndsItWhenDone) {
  const int code = Run(
      [] {
        platform::SetExitCode(0);
        const std::uint64_t wall0 = host::WallNanos();
        // The program never leaves this loop; Run returns because the script has run out. The time
        // is stored again after each byte, so the last value covers the script's wait.
        while (true) {
          g_seen.keys.push_back(static_cast<unsigned char>(platform::ReadKey()));
          g_seen.wall_ns = host::WallNanos() - wall0;
        }
      },
      Script("key 5\nwait 120\nkey Down\n"));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(g_seen.keys, (std::vector<int>{'5', 0, 0x50}));
  EXPECT_GE(g_seen.wall_ns, 115'000'000u);  // the script's wait took wall time
}

TEST_F(SdlHostTest, AltEnterTogglesFullScreenAndTextModeHidesTheWindow) {
  // Static, so that the captureless program can reach it.
  static std::vector<Uint32> flags;
  flags.clear();
  Run([] {
    auto note = [] { flags.push_back(SDL_GetWindowFlags(TheWindow())); };
    platform::video_bios::SetMode(platform::kModeVga256);
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    Poll(3);
    note();
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    Poll(3);
    note();
    // Back to the text mode as the program leaves: the window goes.
    platform::video_bios::SetMode(platform::kModeText);
    // Gives the host time to act on the mode change before the flags are read.
    platform::Delay(50);
    note();
    g_seen.went_on = platform::Machine::Current().keys.Empty();  // Alt+Enter is no keystroke
  });
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_TRUE(flags[0] & SDL_WINDOW_FULLSCREEN);
  EXPECT_FALSE(flags[1] & SDL_WINDOW_FULLSCREEN);
  EXPECT_FALSE(flags[1] & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(flags[2] & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(g_seen.went_on);
}

// Records what the audio output asks of a source.
class CountingSource final : public platform::AudioSource {
 public:
  void Render(std::uint64_t first, std::size_t count, std::int32_t* mix) override {
    // Keeps where the first call began, while next_ moves on to one past the newest sample.
    if (calls_++ == 0) first_ = first;
    next_ = first + count;
    // Adds to the buffer instead of overwriting it, as a mix is shared by its sources. The
    // constant level makes these samples easy to recognise in the device's output.
    for (std::size_t i = 0; i < count; ++i) mix[i] += 1000;
  }
  std::uint64_t first_ = 0, next_ = 0;
  int calls_ = 0;
};

TEST_F(SdlHostTest, AudioIsRenderedFromTheStartAlongTheClock) {
  CountingSource source;
  tm_.machine().audio.AddSource(&source);
  const std::uint64_t start = tm_.machine().clock.Nanos() + 3'600'000'000'000u;  // an hour after power-on
  tm_.machine().clock.Set(start);
  Run([] { platform::Delay(100); });
  tm_.machine().audio.RemoveSource(&source);
  // Nanoseconds become microseconds, then samples, rounded down at each division; an hour on the
  // clock comes to 3600 * kAudioRate samples.
  const std::uint64_t first_sample = start / 1000 * platform::kAudioRate / 1000000;
  ASSERT_GT(source.calls_, 0);
  EXPECT_EQ(source.first_, first_sample);  // not from power-on
  EXPECT_GE(source.next_, first_sample + 100 * platform::kAudioRate / 1000);
  EXPECT_EQ(tm_.machine().audio.Queued(), 0u);  // all handed to the device
}

TEST_F(SdlHostTest, SamplesReachTheAudioDevice) {
  const std::string file = testing::TempDir() + "anatomy-audio-" + std::to_string(getpid()) + ".raw";
  // Replaces the dummy driver from SetUp: SDL's disk driver writes the raw samples to the file
  // named in the next variable.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  CountingSource source;
  tm_.machine().audio.AddSource(&source);
  Run([] { platform::Delay(600); });
  tm_.machine().audio.RemoveSource(&source);
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  // Removed before the checks, so a failing one leaves no file behind.
  std::remove(file.c_str());
  std::size_t loud = 0;
  bool only_the_source = true;
  for (std::int16_t v : samples) {
    // The comparison adds 1 for each sample at the source's level; zeros are silence and are
    // allowed, but not counted.
    loud += v == 1000;
    only_the_source = only_the_source && (v == 0 || v == 1000);
  }
  EXPECT_TRUE(only_the_source);
  // The device plays in real time: much of the 600 ms arrives before the end.
  EXPECT_GE(loud, std::size_t{platform::kAudioRate} / 5);
}

}  // namespace
#endif
