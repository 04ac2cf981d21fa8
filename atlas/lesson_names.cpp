#include "atlas/lesson_names.h"

#include <variant>

#include "app/lessons/footprint.h"
#include "atlas/reading_order.h"

namespace atlas {

namespace {

// A menu line as drawn, left to right: its key ("<N>" or "Esc"), the dots that
// lead to its name (none where the name fills the line), the name; false for
// another text.
bool MenuLine(std::string_view t, std::string& key, std::string& name) {
  std::size_t after = 0;
  if (t.size() >= 3 && t[0] == '<' && t[2] == '>' && t[1] >= '1' && t[1] <= '9') {
    key = t.substr(1, 1);
    after = 3;
  } else if (t.starts_with("Esc")) {
    key = "Esc";
    after = 3;
  } else {
    return false;
  }
  const std::size_t at = t.find_first_not_of(". ", after);
  if (at == std::string::npos) return false;
  name = ReadingOrder(t.substr(at));
  return true;
}

}  // namespace

std::map<int, std::string> LessonNames(const app::lessons::Steps& menu) {
  std::map<int, std::string> out;
  for (const auto& m : app::lessons::FootprintOf(menu)) {
    const auto* c = std::get_if<app::lessons::mark::Caption>(&m);
    std::string key, name;
    if (c && MenuLine(c->text, key, name) && key != "Esc") out[key[0] - '0'] = name;
  }
  return out;
}

std::string CaptionWords(const std::string& display) {
  std::string key, name;
  if (!MenuLine(display, key, name)) return ReadingOrder(display);
  // The name first, so that the line runs right to left from its start.
  return key == "Esc" ? name + " (Esc)" : key + ". " + name;
}

}  // namespace atlas
