// Quiz worksheets: every quiz item's picture with four names to choose from,
// ten to a page, drawn with a fixed seed, then the answer key.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "atlas/walker.h"

namespace atlas {

struct QuizQuestion {
  int item = 0;                      // 1 to 49
  Shot shot;                         // the item as the quiz draws it
  std::string caption;               // "מתייחס לחלק מספר N", or empty
  std::array<std::string, 4> names;  // UTF-8, reading order
  int right = 0;                     // 0 to 3: the place of the item's own name
};

// The item's name in reading order, without its dots.
std::string QuizName(int item);

// The four names of each item: its own and three others, in an order drawn
// from `seed`; the same seed gives the same sheets and key.
void DrawChoices(std::vector<QuizQuestion>& questions, unsigned seed);

// Draws every item on the current machine, started up as the program is.
std::vector<QuizQuestion> DrawQuizItems();

// Throws std::runtime_error naming the file when it cannot be written.
void WriteQuizSheets(const std::vector<QuizQuestion>& questions, const std::string& path);

}  // namespace atlas
