/*
 * Ties each digit of the learning menu to the script of its chapter, and walks those scripts for
 * the text records they read. RunChapter looks a digit up through ChapterScript and hands the
 * script to the lesson engine. RecordsRead and RangesRead go over the same table, one merging
 * record numbers, the other keeping each range with the step it came from. An entry with a null
 * script is passed over.
 */
#include "app/chapters/registry.h"

#include <variant>

#include "app/activities.h"
#include "app/chapters/chapters.h"
#include "app/general_explanation.h"
#include "app/lessons/engine.h"
#include "app/lessons/footprint.h"

namespace app::chapters {

const std::array<Entry, 9>& All() {
  // Stores the script functions, not their results, so filling the table builds no chapter.
  static const std::array<Entry, 9> table{{
      {'1', "skeleton", "מערכת העצמות", &Skeleton},
      {'2', "muscles", "מערכת השרירים", &Muscles},
      {'3', "nerves", "מערכת העצבים", &Nerves},
      {'4', "senses and skin", "מערכת החושים והעור", &Senses},
      {'5', "blood and heart", "מערכת הדם והלב", &Blood},
      {'6', "digestion", "מערכת העיכול", &Digestion},
      {'7', "breathing", "מערכת הנשימה", &Breathing},
      {'8', "urinary system", "מערכת השתן", &Urinary},
      {'9', "hormones and reproduction", "הורמונים ורבייה", &Hormones},
  }};
  return table;
}

const lessons::Chapter* ChapterScript(char key) {
  for (const Entry& e : All()) {
    if (e.key == key && e.script) return e.script();
  }
  return nullptr;
}

std::set<int> RecordsRead() {
  std::set<int> read;
  for (const Entry& e : All()) {
    if (!e.script) continue;
    // A number that is already present stays behind in the temporary set, so a record shared by
    // chapters counts once.
    read.merge(lessons::RecordsRead(*e.script()));
  }
  for (int n = kGeneralFirstRecord; n <= kGeneralLastRecord; ++n) read.insert(n);
  return read;
}

std::vector<RangeRead> RangesRead() {
  std::vector<RangeRead> out;
  // Takes each step alone, so that a range can be tied to its index. FootprintOf then starts from
  // size 1 every time, which does not matter here because the box is not used. Steps count from 1
  // in the joined screen: LinesA(767, 776, 26, 1) is "chapter 9 lesson 1 screen 3 step 2".
  auto add = [&out](const lessons::Steps& steps, const std::string& where) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // An animation's steps count as the one step that plays it.
      for (const lessons::Mark& m : lessons::FootprintOf({steps[i]})) {
        if (const auto* r = std::get_if<lessons::mark::Records>(&m)) {
          out.push_back({r->first, r->last, where + " step " + std::to_string(i + 1)});
        }
      }
    }
  };
  for (const Entry& e : All()) {
    if (!e.script) continue;
    const lessons::Chapter& c = *e.script();
    const std::string chapter = std::string("chapter ") + e.key;
    add(c.title, chapter + " title");
    add(c.menu, chapter + " menu");
    add(c.after_choice, chapter + " after the choice");
    for (const lessons::Lesson& l : c.lessons) {
      for (std::size_t i = 0; i < l.screens.size(); ++i) {
        add(l.screens[i], chapter + " lesson " + l.key + " screen " + std::to_string(i + 1));
      }
    }
  }
  return out;
}

}  // namespace app::chapters

namespace app {

void RunChapter(char chapter) {
  // A chapter that is not written yet returns at once.
  if (const lessons::Chapter* c = chapters::ChapterScript(chapter)) lessons::RunChapterScript(*c);
}

}  // namespace app
