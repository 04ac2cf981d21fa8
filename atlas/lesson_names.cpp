#include "atlas/lesson_names.h"

#include <variant>

#include "app/lessons/footprint.h"
#include "atlas/reading_order.h"

namespace atlas {

std::map<int, std::string> LessonNames(const app::lessons::Steps& menu) {
  std::map<int, std::string> out;
  for (const auto& m : app::lessons::FootprintOf(menu)) {
    const auto* c = std::get_if<app::lessons::mark::Caption>(&m);
    if (!c) continue;
    // Drawn left to right: "<N>", the dots that lead to the name, the name.
    const std::string& t = c->text;
    if (t.size() < 4 || t[0] != '<' || t[2] != '>' || t[1] < '1' || t[1] > '9') continue;
    const std::size_t name = t.find_first_not_of(". ", 3);
    if (name == std::string::npos) continue;
    out[t[1] - '0'] = ReadingOrder(std::string_view(t).substr(name));
  }
  return out;
}

}  // namespace atlas
