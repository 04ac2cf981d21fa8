/*
 * Turns an SDL key press into one action for the window host. TranslateKey first picks out the
 * window's own keys, then looks the key up by name in a table, and last takes it as a printable
 * character. The platform's keyboard functions turn the key or character, together with the shift
 * states, into a keystroke. A press that fits none of these gives kNone.
 */
#include "host/sdl/keys.h"

#include <array>

#include "platform/pc_keys.h"

namespace host {
namespace {

using Kind = KeyAction::Kind;
using platform::PcKey;

// The character a printable key gives on a US layout; 0 when none.
char BaseCharacter(const SDL_Keysym& k) {
  // SDL's codes for printable keys are their unshifted characters. Escape, Tab and Delete (0x7F)
  // fall outside the range and are found in kNamed.
  if (k.sym >= 0x20 && k.sym < 0x7F) return static_cast<char>(k.sym);
  // Layouts without Latin letters: fall back on the key's position.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
    // SDL numbers the letter positions in alphabetical order: the key at D's position is 3 past A
    // and gives 'd'.
    return static_cast<char>('a' + (k.scancode - SDL_SCANCODE_A));
  }
  if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (k.scancode - SDL_SCANCODE_1));
  }
  // Apart from the other digits because SDL's position code for 0 follows the one for 9.
  if (k.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

struct Named {
  SDL_Keycode sym;
  PcKey key;
};
constexpr std::array kNamed{
    Named{SDLK_ESCAPE, PcKey::kEsc},
    Named{SDLK_RETURN, PcKey::kEnter},
    Named{SDLK_KP_ENTER, PcKey::kEnter},
    Named{SDLK_BACKSPACE, PcKey::kBackspace},
    Named{SDLK_TAB, PcKey::kTab},
    Named{SDLK_UP, PcKey::kUp},
    Named{SDLK_DOWN, PcKey::kDown},
    Named{SDLK_LEFT, PcKey::kLeft},
    Named{SDLK_RIGHT, PcKey::kRight},
    Named{SDLK_HOME, PcKey::kHome},
    Named{SDLK_END, PcKey::kEnd},
    Named{SDLK_PAGEUP, PcKey::kPageUp},
    Named{SDLK_PAGEDOWN, PcKey::kPageDown},
    Named{SDLK_INSERT, PcKey::kInsert},
    Named{SDLK_DELETE, PcKey::kDelete},
    Named{SDLK_KP_PLUS, PcKey::kPadPlus},
    Named{SDLK_KP_MINUS, PcKey::kPadMinus},
    Named{SDLK_KP_MULTIPLY, PcKey::kPadStar},
    Named{SDLK_KP_DIVIDE, PcKey::kPadSlash},
    Named{SDLK_KP_0, PcKey::kPad0},
    Named{SDLK_KP_1, PcKey::kPad1},
    Named{SDLK_KP_2, PcKey::kPad2},
    Named{SDLK_KP_3, PcKey::kPad3},
    Named{SDLK_KP_4, PcKey::kPad4},
    Named{SDLK_KP_5, PcKey::kPad5},
    Named{SDLK_KP_6, PcKey::kPad6},
    Named{SDLK_KP_7, PcKey::kPad7},
    Named{SDLK_KP_8, PcKey::kPad8},
    Named{SDLK_KP_9, PcKey::kPad9},
    Named{SDLK_KP_PERIOD, PcKey::kPadPeriod},
};

std::optional<PcKey> KeyOf(SDL_Keycode sym) {
  for (const Named& n : kNamed) {
    if (n.sym == sym) return n.key;
  }
  // F1 to F10 have consecutive codes, so F3 gives 2 + 1 = 3. F11 gets no key here.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return platform::FunctionKey(static_cast<int>(sym - SDLK_F1) + 1);
  return std::nullopt;
}

// A key and shift combination without a keystroke becomes kNone.
KeyAction Action(const std::optional<platform::Keystroke>& stroke) {
  if (!stroke) return {};
  return {Kind::kKeystroke, *stroke};
}

}  // namespace

KeyAction TranslateKey(const SDL_Keysym& k) {
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  // The window's own keys come first.
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Either Alt counts here, unlike in the shifts below. Without Alt, Enter goes on to the
      // program.
      if (k.mod & KMOD_ALT) return {Kind::kToggleFullScreen, {}};
      break;
    case SDLK_PAUSE:
    case SDLK_CANCEL:
      // Pause needs Ctrl to be a break and alone does nothing; the Cancel key is a break by
      // itself.
      return ctrl || k.sym == SDLK_CANCEL ? KeyAction{Kind::kCtrlBreak, {}} : KeyAction{};
    case SDLK_F10:
      if (ctrl) return {Kind::kReleaseMouse, {}};
      break;
    case SDLK_F12:
      return {Kind::kScreenshot, {}};
    default:
      break;
  }
  // Right Alt is AltGr on many layouts: only the left one is the PC's Alt.
  const platform::Shifts shifts{.shift = (k.mod & KMOD_SHIFT) != 0,
                                .ctrl = ctrl,
                                .alt = (k.mod & KMOD_LALT) != 0,
                                .caps_lock = (k.mod & KMOD_CAPS) != 0,
                                .num_lock = (k.mod & KMOD_NUM) != 0};
  // A key found by name ends here even when it has no stroke with these shifts; it is not tried
  // again as a character.
  if (const std::optional<PcKey> key = KeyOf(k.sym)) return Action(platform::StrokeOf(*key, shifts));
  const char base = BaseCharacter(k);
  if (!base) return {};
  return Action(platform::CharacterStroke(base, shifts));
}

}  // namespace host
