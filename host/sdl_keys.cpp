/*
 * Turns an SDL key press into a PC keystroke (scan code plus character) or an action for the host.
 * TranslateKey tries fixed keys first, then function keys, the keypad table and finally printable
 * characters, so an earlier match hides the later ones. Printable keys are reduced to an unshifted
 * character, whose scan code comes from KeyFromName; the modifiers then decide the character sent.
 * No state is kept between calls, and a key without a meaning gives an empty action.
 */
#include "host/sdl_keys.h"

#include <cstring>
#include <string>

#include "host/script.h"

namespace host {
namespace {

using Kind = KeyAction::Kind;

KeyAction Stroke(std::uint8_t scan, std::uint8_t ascii) { return {Kind::kKeystroke, {scan, ascii}}; }

// The character a printable key gives on a US layout; 0 when none.
char BaseCharacter(const SDL_Keysym& k) {
  if (k.sym >= 0x20 && k.sym < 0x7F) return static_cast<char>(k.sym);
  // Layouts without Latin letters: fall back on the key's position.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (k.scancode - SDL_SCANCODE_A));
  }
  // SDL numbers the 0 key after 9, so it cannot share this range and is tested separately below.
  if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (k.scancode - SDL_SCANCODE_1));
  }
  if (k.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

char Shifted(char c) {
  static const char kPlain[] = "1234567890-=[];'`\\,./";
  static const char kShift[] = "!@#$%^&*()_+{}:\"~|<>?";
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  // The two tables pair up by index: '2' at 1 gives '@'. strchr also finds the terminator, so the
  // test of c keeps 0 from matching.
  if (const char* p = std::strchr(kPlain, c); p && c) return kShift[p - kPlain];
  return c;
}

// Keypad keys: scan code, and the character they give with Num Lock.
struct Pad {
  SDL_Keycode sym;
  std::uint8_t scan;
  char digit;
};
constexpr Pad kPad[] = {{SDLK_KP_7, 0x47, '7'}, {SDLK_KP_8, 0x48, '8'},     {SDLK_KP_9, 0x49, '9'},
                        {SDLK_KP_4, 0x4B, '4'}, {SDLK_KP_5, 0x4C, '5'},     {SDLK_KP_6, 0x4D, '6'},
                        {SDLK_KP_1, 0x4F, '1'}, {SDLK_KP_2, 0x50, '2'},     {SDLK_KP_3, 0x51, '3'},
                        {SDLK_KP_0, 0x52, '0'}, {SDLK_KP_PERIOD, 0x53, '.'}};

}  // namespace

KeyAction TranslateKey(const SDL_Keysym& k) {
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  // Only the left Alt counts here, as the right one is AltGr on many layouts; Enter below accepts
  // either.
  const bool alt = (k.mod & KMOD_LALT) != 0;
  const bool caps = (k.mod & KMOD_CAPS) != 0;
  const bool num = (k.mod & KMOD_NUM) != 0;

  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (k.mod & KMOD_ALT) return {Kind::kToggleFullScreen, {}};
      return Stroke(0x1C, 0x0D);
    case SDLK_PAUSE:
    case SDLK_CANCEL:
      // Pause needs Ctrl to break, while SDLK_CANCEL breaks with any modifiers.
      return ctrl || k.sym == SDLK_CANCEL ? KeyAction{Kind::kCtrlBreak, {}} : KeyAction{};
    case SDLK_ESCAPE:
      return Stroke(0x01, 0x1B);
    case SDLK_F10:
      if (ctrl) return {Kind::kReleaseMouse, {}};
      // Without Ctrl, F10 goes on to the function-key range below.
      break;
    case SDLK_F12:
      return {Kind::kScreenshot, {}};
    case SDLK_BACKSPACE:
      return Stroke(0x0E, 0x08);
    case SDLK_TAB:
      return Stroke(0x0F, shift ? 0 : 0x09);
    case SDLK_UP:
      return Stroke(0x48, 0);
    case SDLK_DOWN:
      return Stroke(0x50, 0);
    case SDLK_LEFT:
      return Stroke(0x4B, 0);
    case SDLK_RIGHT:
      return Stroke(0x4D, 0);
    case SDLK_HOME:
      return Stroke(0x47, 0);
    case SDLK_END:
      return Stroke(0x4F, 0);
    case SDLK_PAGEUP:
      return Stroke(0x49, 0);
    case SDLK_PAGEDOWN:
      return Stroke(0x51, 0);
    case SDLK_INSERT:
      return Stroke(0x52, 0);
    case SDLK_DELETE:
      return Stroke(0x53, 0);
    case SDLK_KP_PLUS:
      return Stroke(0x4E, '+');
    case SDLK_KP_MINUS:
      return Stroke(0x4A, '-');
    case SDLK_KP_MULTIPLY:
      return Stroke(0x37, '*');
    case SDLK_KP_DIVIDE:
      return Stroke(0x35, '/');
    default:
      break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) {
    const auto i = static_cast<std::uint8_t>(k.sym - SDLK_F1);
    // Alt wins over Ctrl, and Ctrl over Shift. F3 has i = 2: 0x3D plain, 0x56 with Shift, 0x60
    // with Ctrl, 0x6A with Alt.
    if (alt) return Stroke(static_cast<std::uint8_t>(0x68 + i), 0);
    if (ctrl) return Stroke(static_cast<std::uint8_t>(0x5E + i), 0);
    if (shift) return Stroke(static_cast<std::uint8_t>(0x54 + i), 0);
    return Stroke(static_cast<std::uint8_t>(0x3B + i), 0);
  }
  for (const Pad& p : kPad) {
    if (k.sym != p.sym) continue;
    // Num Lock gives digits; Shift turns them back into the movement keys.
    if (num != shift) return Stroke(p.scan, static_cast<std::uint8_t>(p.digit));
    if (p.sym == SDLK_KP_5) return {};
    return Stroke(p.scan, 0);
  }
  const char base = BaseCharacter(k);
  if (!base) return {};
  platform::Keystroke key{};
  if (!KeyFromName(std::string(1, base), key)) return {};
  const bool letter = base >= 'a' && base <= 'z';
  if (alt) {
    if (letter) return Stroke(key.scan, 0);
    // Alt with a digit has codes of its own: 1 to 9 give 0x78 to 0x80, and 0 follows with 0x81.
    if (base >= '1' && base <= '9') return Stroke(static_cast<std::uint8_t>(0x78 + (base - '1')), 0);
    if (base == '0') return Stroke(0x81, 0);
    return {};
  }
  if (ctrl) {
    // Ctrl+A gives 1 and Ctrl+Z 26; the scan code stays the letter's.
    if (letter) return Stroke(key.scan, static_cast<std::uint8_t>(base - 'a' + 1));
    return {};
  }
  // Caps Lock affects letters only, and Shift cancels it: both together give 'a', while '1'
  // becomes '!' by Shift alone.
  const char c = (letter ? shift != caps : shift) ? Shifted(base) : base;
  return Stroke(key.scan, static_cast<std::uint8_t>(c));
}

}  // namespace host
