// Chapter 4: the senses and the skin.
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// A page of stored records on the panel, ended by WE.
Screen PanelPage(int first, int last) { return Join({Panel(), PageA(first, last, 26, 1)}); }

// A picture at the left of the panel and a page beside it.
Screen PicturePage(const char* pvi, int first, int last) {
  return Join({Clear(), Pic(pvi, 1, 1), Panel(), PageA(first, last, 26, 1)});
}

Lesson TheSenses() { return {'1', {Join({Next('2'), Clear(), Colour(11), LinesA(544, 554, 13, 1), WE()})}}; }

Lesson Sight() {
  return {'2',
          {
              Join({Next('3'), PicturePage("pic10.pvi", 572, 583)}),
              PanelPage(584, 595),
              PicturePage("pic10.pvi", 596, 608),
              PicturePage("pic10.pvi", 609, 621),
              PanelPage(622, 637),
              PicturePage("pic11.pvi", 638, 650),
              PicturePage("pic11.pvi", 651, 657),
              PicturePage("pic11.pvi", 658, 672),
          }};
}

Lesson Hearing() {
  return {'3',
          {
              Join({Next('4'), PicturePage("pic7.pvi", 673, 679)}),
              PanelPage(680, 693),
              Join({Clear(), Run("23"), Panel(), PageA(694, 706, 26, 1)}),
              PanelPage(707, 726),
          }};
}

Lesson Smell() { return {'4', {Join({Next('5'), Clear(), Run("19"), Panel(), PageA(555, 562, 26, 1)})}}; }

Lesson Taste() {
  return {'5',
          {
              Join({Next('6'), Clear(), Run("25"), Panel(), PageA(563, 571, 26, 1)}),
              Join({Black(0, 0, 152, 199), Pic("lashon.pvi", 1, 1), WE()}),
          }};
}

// A wait without an Esc test: the page of touch always goes on to the skin.
Lesson Touch() { return {'6', {Join({Next('7'), Clear(), Panel(), LinesA(727, 734, 26, 1), W()})}}; }

Lesson TheSkin() {
  return {'7',
          {
              PicturePage("or.pvi", 843, 854),
              PanelPage(855, 874),
              PanelPage(875, 894),
              PanelPage(895, 907),
              PanelPage(908, 923),
              PanelPage(924, 937),
              PanelPage(938, 950),
              PanelPage(951, 965),
              Join({PanelPage(966, 976),
                    // The last step: the chapter menu comes back.
                    Back()}),
          }};
}

Chapter MakeSensesChapter() {
  Chapter c;
  c.key = '4';
  // The tongue is drawn after the title text and before size 1.
  c.menu = Join({Clear(), Size(3), Colour(12), Text("רועהו םישוחה", 20, 150), Pic("lashon.pvi", 1, 1), Size(1),
                 Colour(14), Text("     רועהו םישוחה", 150, 8), Colour(13), Text("        קרפ רחב", 150, 24),
                 Text("<1>.....םישוחה תכרעמ", 150, 32), Text("<2>.........היאר שוח", 150, 40),
                 Text("<3>........העימש שוח", 150, 48), Text("<4>..........חיר שוח", 150, 56),
                 Text("<5>..........םעט שוח", 150, 64), Text("<6>.......השגרהה שוח", 150, 72),
                 Text("<7>.............רועה", 150, 80), Text("Esc...........האיציל", 150, 88)});
  c.mark_y = 32;
  c.last_index = 7;
  c.lessons = {TheSenses(), Sight(), Hearing(), Smell(), Taste(), Touch(), TheSkin()};
  return c;
}

}  // namespace

const Chapter* Senses() {
  static const Chapter chapter = MakeSensesChapter();
  return &chapter;
}

}  // namespace app::chapters
