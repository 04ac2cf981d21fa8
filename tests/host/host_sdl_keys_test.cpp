/*
 * Built only when ANATOMY_HAS_SDL is set, as it needs SDL's key types. It checks how TranslateKey
 * turns one SDL key press into either a BIOS keystroke, a pair of scan code and ASCII, or an
 * action for the window or the machine. Presses are put together by hand with Sym, so no window or
 * event loop is needed, and each result depends only on the scancode, keycode and modifiers given.
 */
#if ANATOMY_HAS_SDL
#include <gtest/gtest.h>

#include "host/sdl/keys.h"

namespace {

using host::KeyAction;
using host::TranslateKey;
using Kind = KeyAction::Kind;

// The remaining fields stay zero. The modifiers are those held during the press, and none by
// default.
SDL_Keysym Sym(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = sc;
  k.sym = sym;
  k.mod = mod;
  return k;
}

// An ascii of 0 means the key gives no character, so the program has to go by scan.
struct KeyCase {
  const char* name;
  SDL_Keysym key;
  std::uint8_t scan, ascii;
};

TEST(SdlKeys, BiosScanCodeAndAsciiPairs) {
  // The scan code follows the key's place, and the modifiers mostly change only the character: 1
  // and Shift 1 share 0x02. Function keys differ, as each modifier has its own run of codes: F1 is
  // 0x3B, with Shift 0x54 and with Ctrl 0x5E. Caps Lock and Shift cancel out on letters. Both
  // Hebrew cases carry the same keycode, so only the scancode can tell s from 3.
  const KeyCase cases[] = {
      {"Enter", Sym(SDL_SCANCODE_RETURN, SDLK_RETURN), 0x1C, 0x0D},
      {"keypad Enter", Sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), 0x1C, 0x0D},
      {"Esc", Sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 0x01, 0x1B},
      {"Up", Sym(SDL_SCANCODE_UP, SDLK_UP), 0x48, 0},
      {"Down", Sym(SDL_SCANCODE_DOWN, SDLK_DOWN), 0x50, 0},
      {"Left", Sym(SDL_SCANCODE_LEFT, SDLK_LEFT), 0x4B, 0},
      {"Right", Sym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), 0x4D, 0},
      {"1", Sym(SDL_SCANCODE_1, SDLK_1), 0x02, '1'},
      {"0", Sym(SDL_SCANCODE_0, SDLK_0), 0x0B, '0'},
      {"7", Sym(SDL_SCANCODE_7, SDLK_7), 0x08, '7'},
      {"Shift 1", Sym(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), 0x02, '!'},
      {"a", Sym(SDL_SCANCODE_A, SDLK_a), 0x1E, 'a'},
      {"Shift a", Sym(SDL_SCANCODE_A, SDLK_a, KMOD_RSHIFT), 0x1E, 'A'},
      {"Caps Lock z", Sym(SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS), 0x2C, 'Z'},
      {"Caps Lock Shift z", Sym(SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS | KMOD_LSHIFT), 0x2C, 'z'},
      {"Caps Lock does not shift digits", Sym(SDL_SCANCODE_5, SDLK_5, KMOD_CAPS), 0x06, '5'},
      {"Ctrl c", Sym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), 0x2E, 0x03},
      {"Alt x", Sym(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), 0x2D, 0},
      {"Space", Sym(SDL_SCANCODE_SPACE, SDLK_SPACE), 0x39, 0x20},
      {"Backspace", Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 0x0E, 0x08},
      {"Tab", Sym(SDL_SCANCODE_TAB, SDLK_TAB), 0x0F, 0x09},
      {"Shift Tab", Sym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), 0x0F, 0},
      {"F1", Sym(SDL_SCANCODE_F1, SDLK_F1), 0x3B, 0},
      {"F10", Sym(SDL_SCANCODE_F10, SDLK_F10), 0x44, 0},
      {"Shift F1", Sym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), 0x54, 0},
      {"keypad 8 with Num Lock", Sym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), 0x48, '8'},
      {"keypad 8 without Num Lock", Sym(SDL_SCANCODE_KP_8, SDLK_KP_8), 0x48, 0},
      {"Home", Sym(SDL_SCANCODE_HOME, SDLK_HOME), 0x47, 0},
      {"Delete", Sym(SDL_SCANCODE_DELETE, SDLK_DELETE), 0x53, 0},
      {"keypad point with Num Lock", Sym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), 0x53, '.'},
      {"keypad /", Sym(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE), 0x35, '/'},
      {"Ctrl F1", Sym(SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL), 0x5E, 0},
      {"Alt F9", Sym(SDL_SCANCODE_F9, SDLK_F9, KMOD_LALT), 0x70, 0},
      {"Alt 0", Sym(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), 0x81, 0},
      // Only the left Alt is the PC's Alt.
      {"right Alt x", Sym(SDL_SCANCODE_X, SDLK_x, KMOD_RALT), 0x2D, 'x'},
      // A layout without Latin letters: the key's place decides.
      {"Hebrew layout, key of s", Sym(SDL_SCANCODE_S, 0x05D3), 0x1F, 's'},
      {"Hebrew layout, key of 3", Sym(SDL_SCANCODE_3, 0x05D3), 0x04, '3'},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction a = TranslateKey(c.key);
    // Stops the test on any other kind, since the pair is compared only for a keystroke.
    ASSERT_EQ(a.kind, Kind::kKeystroke);
    EXPECT_EQ(a.key.scan, c.scan);
    EXPECT_EQ(a.key.ascii, c.ascii);
  }
}

TEST(SdlKeys, BreakFullScreenWindowKeysAndIgnoredKeys) {
  // Ctrl F10 is taken by the window, so the program does not get it as a keystroke; F10 alone
  // still arrives as 0x44.
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL)).kind, Kind::kReleaseMouse);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_F10, SDLK_F10, KMOD_RCTRL)).kind, Kind::kReleaseMouse);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_F12, SDLK_F12)).kind, Kind::kScreenshot);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT)).kind, Kind::kScreenshot);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL)).kind, Kind::kCtrlBreak);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL)).kind, Kind::kCtrlBreak);
  // Cancel counts as a break by itself, while Pause needs Ctrl and does nothing without it.
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_CANCEL, SDLK_CANCEL)).kind, Kind::kCtrlBreak);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_PAUSE, SDLK_PAUSE)).kind, Kind::kNone);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)).kind, Kind::kToggleFullScreen);
  // Either Alt works with Enter, unlike in the keystrokes above, where right Alt leaves x as a
  // plain character.
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)).kind, Kind::kToggleFullScreen);
  // A modifier pressed alone gives nothing, even though its own bit is already set in mod.
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)).kind, Kind::kNone);
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_F11, SDLK_F11)).kind, Kind::kNone);
  // Without Num Lock the middle keypad key has no meaning, whereas 8 still gives the scan code of
  // Up.
  EXPECT_EQ(TranslateKey(Sym(SDL_SCANCODE_KP_5, SDLK_KP_5)).kind, Kind::kNone);
}

}  // namespace
#endif
