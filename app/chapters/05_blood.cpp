// Chapter 5: the blood and the heart.
#include "app/chapters/chapters.h"
#include "app/lessons/animation.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// A white cell crawls to three germs, closes round them and digests them;
// '1' at the end shows it again, with the germs jiggling anew.
void WhiteCellPlay(Player& p) {
  // Each germ's place jiggles by 0 to 2 pixels, x drawn first.
  auto germ = [&p](const char* file, int x, int y) {
    // The two draws sit in named locals because the order in which function arguments are
    // evaluated is not fixed; drawing inside the Pic call could swap which draw goes to x and
    // which to y.
    const int dx = p.Random3();
    const int dy = p.Random3();
    p.Do(Pic(file, x + dx, y + dy));
  };
  // Preset so that the loop runs a first time without an answer from the pupil.
  p.SetLastKey('1');
  while (p.GetLastKey() == '1') {
    p.Do(Clear());
    p.Do(Size(1));
    p.Do(Colour(12));
    p.Do(Text("םיקדיח הפיקתמ הנבל םד תירודכ", 50, 10));
    // The two pictures alternate to make the crawl: lim1 at 9 * i, lim2 eight pixels on, and the
    // next lim1 one pixel beyond that. The last lim2 stands at x 80, so lim3 follows at 81.
    for (int i = 1; i <= 8; ++i) {
      p.Do(Pic("lim1.pvi", 9 * i, 100));
      p.Wait(300);
      germ("hid1.pvi", 200, 140);
      p.WaitDF(50);
      p.Do(Pic("lim2.pvi", 9 * i + 8, 100));
      p.Wait(300);
      germ("hid1.pvi", 208, 145);
      p.WaitDF(50);
      germ("hid1.pvi", 216, 142);
      p.WaitDF(50);
    }
    p.Do(Pic("lim3.pvi", 81, 100));
    p.WaitDF(100);
    // The cell now moves 5 pixels a step, from x 86 to 156, and the lim1 drawn after the loop
    // continues to 161. At i = 9, with the cell at x 126, both the cell and the germ pictures
    // change.
    for (int i = 1; i <= 15; ++i) {
      p.Do(Pic(i < 9 ? "lim4.pvi" : "lim1.pvi", 5 * i + 81, 100));
      p.WaitDF(100);
      for (int j = 1; j <= 3; ++j) {
        // The three germs stand 4 pixels apart in x and 2 in y, and drift one pixel right per
        // step. For i = 1 they are at (210, 144), (214, 146) and (218, 148) before the jiggle.
        germ(i < 9 ? "hid1.pvi" : "hid2.pvi", i + 4 * j + 205, 2 * j + 142);
        p.Wait(70);
      }
    }
    p.Do(Pic("lim1.pvi", 161, 100));
    p.Do(Colour(14));
    p.Do(Text("    תרזוח הגוצתל 1 שקה      ", 50, 25));
    // This wait overwrites LastKey, which the loop condition then tests: '1' plays everything
    // again, another key leaves.
    p.Do(WE());
  }
}
const Animation kWhiteCellAnim{"WhiteCellAnim", &WhiteCellPlay, 3000, 9000};

// The names of the circulation's parts right of its picture, the heart's
// span bracketed; colour 13 is left current.
void HeartLegendPlay(Player& p) {
  p.Do(Colour(14));
  p.Do(Text("<-- ......תואיר", 180, 5));
  p.Do(Text("          <- בל", 180, 80));
  p.Do(Text("<-- ףוגה תוכרעמ", 180, 170));
  // Line takes no colour argument, so the bracket is drawn in the 14 set above and has to come
  // before the change to 15.
  p.Line(B(250, 45, 250, 118));
  p.Line(B(235, 45, 250, 45));
  p.Line(B(235, 118, 250, 118));
  p.Do(Colour(15));
  p.Do(Text("<- תוילע", 170, 61));
  p.Do(Text("<- םירדח", 170, 95));
  p.Do(Colour(13));
}
const Animation kHeartLegend{"HeartLegend", &HeartLegendPlay, 0, 0};

// One beat drawn in blood: the atria fill (left side bright red, right side
// purple), the blood passes the valves into the ventricles and is pushed out.
// Each phase starts only while no key waits; a key ends the pass and is dropped.
void HeartPumpPlay(Player& p) {
  // KeyWaiting does not take the key, so one key makes all the later phase tests of the pass fail
  // and is still there at the bottom. No loop inside a phase tests for it, so a phase that has
  // begun draws all its steps.
  bool running = true;
  while (running) {
    if (!p.KeyWaiting()) {
      p.Do(Pic("slev1.pvi", 1, 1));
      p.Wait(100);
    }
    if (!p.KeyWaiting()) {
      p.Do(Pic("slev2.pvi", 1, 1));
      p.Wait(50);
      // Both sides fill upwards a row at a time, from y 71 at j = 1 to y 52 at j = 20. The colour
      // is set before each line because the sides alternate.
      for (int j = 1; j <= 20; ++j) {
        p.Do(Colour(12));
        p.Line(B(102, 72 - j, 122, 72 - j));
        p.Wait(20);
        p.Do(Colour(13));
        p.Line(B(54, 72 - j, 74, 72 - j));
        p.Wait(20);
      }
    }
    if (!p.KeyWaiting()) {
      p.Do(Pic("slev1.pvi", 1, 1));
      p.Wait(100);
      // The picture has just been drawn over the filled rows, so the bars paint rows 52 to 71
      // again in one go.
      p.Bar(B(102, 52, 122, 71), 12);
      p.Bar(B(54, 52, 74, 71), 13);
      p.Wait(40);
    }
    if (!p.KeyWaiting()) {
      for (int j = 1; j <= 24; ++j) {
        // The top stays at 72 while the bottom goes from 85 to 108, so each bar covers the one
        // before and the stream seems to run down.
        p.Bar(B(62, 72, 66, j + 84), 13);
        p.Wait(8);
        p.Bar(B(108, 72, 112, j + 84), 12);
        p.Wait(8);
      }
    }
    if (!p.KeyWaiting()) {
      for (int j = 1; j <= 20; ++j) {
        // Set again on each step, since the step before left 13 current; it serves both erasing
        // lines.
        p.Do(Colour(0));
        p.Line(B(102, j + 52, 122, j + 52));
        p.Wait(20);
        p.Line(B(54, j + 52, 74, j + 52));
        p.Wait(20);
        p.Do(Colour(12));
        // The lower chambers fill from the bottom up, y 109 at j = 1 to y 90 at j = 20.
        p.Line(B(98, 110 - j, 126, 110 - j));
        p.Wait(20);
        p.Do(Colour(13));
        p.Line(B(50, 110 - j, 78, 110 - j));
        p.Wait(20);
        p.Wait(100);
      }
    }
    if (!p.KeyWaiting()) {
      p.Do(Pic("slev3.pvi", 1, 1));
      p.Wait(100);
      p.Bar(B(98, 90, 126, 109), 12);
      p.Bar(B(50, 90, 78, 109), 13);
      p.Wait(100);
      p.Do(Colour(0));
      // Both blocks empty from their inner edges outwards, the right one rightwards and the left
      // one leftwards. The colour 0 set before the loop serves both lines.
      for (int j = 1; j <= 28; ++j) {
        p.Line(B(j + 97, 90, j + 97, 109));
        p.Wait(30);
        p.Line(B(78 - j, 90, 78 - j, 109));
        p.Wait(30);
      }
      p.Wait(100);
    }
    // Outside the phase tests, so colour 2 is current after the animation whichever phases were
    // skipped.
    p.Do(Colour(2));
    if (p.KeyWaiting()) {
      p.DropKey();
      running = false;
      // And a key typed after it.
      if (p.KeyWaiting()) p.DropKey();
    }
  }
}
const Animation kHeartPumpAnim{"HeartPumpAnim", &HeartPumpPlay, 700, 3000};

// The white cell animation is a screen of its own without a wait step, because WhiteCellPlay ends
// each round with its own WE.
Lesson TheBlood() {
  return {'1',
          {
              Join({Next('2'), Clear(), Colour(11), Pic("slevn1.pvi", 1, 1), PageA(168, 186, 26, 1)}),
              Join({Clear(), Pic("cdrdam.pvi", 1, 1), Title(2, 3, {{"תפיט", 250, 10}, {" םד ", 250, 40}}),
                    PageA(187, 192, 26, 16)}),
              Join({Clear(), Panel(), PageA(193, 208, 26, 1)}),
              Join({Clear(), Pic("dam1.pvi", 1, 1), Panel(), PageA(209, 227, 26, 1)}),
              Join({Clear(), Pic("dam3.pvi", 1, 1), Pic("dam4.pvi", 1, 51), Pic("dam5.pvi", 64, 1),
                    Pic("dam6.pvi", 1, 101), Panel(), PageA(228, 241, 26, 1)}),
              Join({Animate(kWhiteCellAnim)}),
              Join({Clear(), Pic("dam2.pvi", 1, 1), Panel(), PageA(242, 248, 26, 1)}),
              Join({Clear(), Panel(), PageA(249, 260, 26, 1)}),
              Join({Panel(), PageA(261, 272, 26, 1)}),
          }};
}

// The heartbeat animation drops the key that stops it, so the W after it waits for a new one. The
// second screen has no Clear, which leaves the heart picture standing beside the panel.
Lesson TheHeart() {
  return {
      '2',
      {
          Join({Next('3'), Clear(), Size(4), Colour(12), Text("בלה", 220, 10), Animate(kHeartBeatAnim), Size(1), W()}),
          Join({Panel(), PageA(273, 283, 26, 1)}),
          Join({Clear(), Run("2"), Panel(), LinesA(284, 297, 26, 2), WE()}),
          Join({Panel(), Colour(13), Text("בלה הנבמ", 210, 10), LinesA(1632, 1641, 26, 3), WE()}),
      }};
}

Lesson ArteriesAndVeins() {
  return {'3',
          {
              Join({Next('4'), Clear(), Run("10"), Stroke("קרוע תמכס", 5, 7), Stroke("דירו תמכס", 5, 18), Panel(),
                    PageA(298, 309, 26, 1)}),
              Join({Panel(), PageA(310, 326, 26, 1)}),
          }};
}

// Built in a local variable because most of its screens differ only in their record range: three
// are written out, the loop adds thirteen, and the lymph node picture closes the lesson.
Lesson TheCirculation() {
  Lesson l{'4',
           {
               Join({Next('5'), Clear(), Animate(kHeartLegend), Pic("slevn1.pvi", 1, 1), W(), Animate(kHeartPumpAnim),
                     WE()}),
               Join({Clear(), Panel(), PageA(327, 347, 26, 1)}),
               Join({Panel(), LinesA(348, 363, 26, 1), Pic("pic13.pvi", 1, 1), WE()}),
           }};
  struct Range {
    int first, last;
  };
  // The ranges follow on without a gap from record 363 of the screen before, up to 543. Their
  // order here is the order of the screens.
  for (const Range r : {Range{364, 368}, Range{369, 375}, Range{376, 394}, Range{395, 415}, Range{416, 430},
                        Range{431, 446}, Range{447, 463}, Range{464, 477}, Range{478, 489}, Range{490, 497},
                        Range{498, 513}, Range{514, 529}, Range{530, 543}})
    l.screens.push_back(Join({Panel(), PageA(r.first, r.last, 26, 1)}));
  // MenuPal ends the screen because zlimpa.pal replaced the palette.
  l.screens.push_back(Join({Clear(), Pic("zlimpa.pal", 1, 1), Pic("zlimpa.pvi", 1, 1),
                            Title(2, 3, {{"תטולב", 180, 10}, {"הפמיל", 180, 40}}), WE(), MenuPal()}));
  return l;
}

Lesson BloodGroups() {
  return {'5',
          {
              Join({Clear(), Pic("dam1.pvi", 1, 1), Colour(13), Panel(), Text("םד יגוס", 180, 10),
                    PageA(1720, 1736, 26, 3)}),
              Join({Panel(), PageA(1737, 1745, 26, 3)}),
              Join({Panel(), Colour(13), Text("RH-ה םרוג", 190, 10), PageA(1746, 1754, 26, 3),
                    // The last step: the chapter menu comes back after this lesson.
                    Back()}),
          }};
}

Chapter MakeBloodChapter() {
  Chapter c;
  c.key = '5';
  // The menu colours: a lesson left with Esc may have left its picture's palette.
  c.menu =
      Join({Clear(), MenuPal(), Background(), Size(4), Colour(12), Text("םדה תכרעמ", 10, 100), Size(1), Colour(14),
            Text(" בלהו םדה תכרעמ", 150, 8), Pic("dam1.pvi", 1, 1), Colour(7), Text("        קרפ רחב", 150, 24),
            Text("<1>..............םדה", 150, 40), Text("<2>..............בלה", 150, 48),
            Text("<3>...םידירוו םיקרוע", 150, 56), Text("<4>...בלהו םדה רוזחמ", 150, 64),
            Text("<5>......... םד יגוס", 150, 72), Text("Esc...........האיציל", 150, 80), Black(131, 40, 146, 88)});
  // The y of the first lesson's menu line. The entries are 8 pixels apart, so lesson 5 is at 40 +
  // 4 * 8 = 72.
  c.mark_y = 40;
  // Keep this equal to the number of lessons and numbered menu lines. A sixth lesson would also
  // need Next('6') in BloodGroups in place of its Back.
  c.last_index = 5;
  c.lessons = {TheBlood(), TheHeart(), ArteriesAndVeins(), TheCirculation(), BloodGroups()};
  return c;
}

}  // namespace

const Chapter* Blood() {
  // Built on the first call and kept until the program ends, so callers share one chapter and must
  // not delete it.
  static const Chapter chapter = MakeBloodChapter();
  return &chapter;
}

}  // namespace app::chapters
