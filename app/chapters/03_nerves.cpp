// Chapter 3: the nervous system.
#include "app/chapters/chapters.h"
#include "app/lessons/animation.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// The chapter menu: the nerve cell and its lit message in turn, until a key or
// a mouse event; the chooser then reads the key.
void NerveTitlePlay(Player& p) {
  while (!p.InputWaiting()) {
    p.Do(Pic("ezev.pvi", 1, 1));
    p.WaitDF(100);
    p.Do(Pic("ezev1.pvi", 1, 1));
    p.WaitDF(100);
  }
}
const Animation kNerveTitleAnim{"NerveTitleAnim", &NerveTitlePlay, 150, 450};

}  // namespace

// The ring grows from radius 1 to 8; the square under it, saved in the
// scratch block, is put back after every ring.
void PointerCircle(Player& p, Point c) {
  constexpr int kSlot = 0;  // the scratch block
  const Point corner = P(c.x - 8, c.y - 8);
  p.Do(Grab(kSlot, corner.x, corner.y, c.x + 8, c.y + 8));
  p.Do(Colour(13));
  for (std::int16_t r = 1; r <= 8; ++r) {
    p.Circle(c, r);
    p.Tone(100);
    p.WaitDF(10);
    p.ToneOff();
    p.Do(Put(kSlot, corner.x, corner.y));
  }
  p.Do(Free(kSlot));
}

namespace {

// Where an order passes from the brain to the hand, in this order.
constexpr Point kOrderPath[] = {{225, 77}, {201, 9}, {114, 13}, {75, 77}, {49, 140}};

// The path of an order, shown again while the pupil answers '1'.
void NerveSignalPlay(Player& p) {
  p.SetLastKey('1');
  while (p.GetLastKey() == '1') {
    p.Do(Clear());
    p.Do(Pic("azabim.pvi", 1, 1));
    p.WaitDF(200);
    p.Do(Colour(12));
    p.Do(Text("   חומהמ הדוקפ רבעמ  ", 150, 162));
    p.Do(Text(".םיבצעה תשר י\"ע עורזל", 150, 170));
    for (const Point& at : kOrderPath) {
      PointerCircle(p, at);
      p.WaitDF(150);
    }
    p.Do(Pic("z2.pvi", 0, 141));
    p.Do(Colour(13));
    p.Do(Text("  תרזוח הגוצתל 1 שקה", 160, 182));
    p.Do(WR());
  }
}
}  // namespace

const Animation kNerveSignalAnim{"NerveSignalAnim", &NerveSignalPlay, 1200, 3000};

namespace {

// The knee reflex: the hammer strikes, the signal runs to the spinal cord and
// back, the leg kicks; six passes, or fewer when a key comes.
void ReflexPlay(Player& p) {
  p.Do(Run("15"));
  p.Do(Grab(1, 1, 4, 150, 160));
  p.Do(Grab(2, 103, 33, 152, 69));
  p.Do(Grab(3, 30, 27, 39, 36));
  p.Do(Black(0, 0, 160, 199));
  p.Do(Run("16"));
  p.Do(Grab(4, 1, 4, 150, 160));
  p.Do(Grab(5, 19, 30, 30, 46));
  p.Do(Grab(6, 1, 1, 50, 50));
  // In the colour of the last drawing run of the picture.
  p.Do(Text("סקלפרה ךילהת", 64, 176));
  p.Do(Text("הרזחבו הרדשה טוחל ךרבה ןמ", 8, 184));
  int counter = 0;
  while (counter < 6) {
    if (!p.KeyWaiting()) {
      ++counter;
      p.Do(Put(1, 1, 4));
      p.Wait(300);
      for (int j = 1; j <= 6; ++j) {
        p.Do(Put(2, 104 - j, 33));
        p.Wait(100);
      }
      if (!p.KeyWaiting()) {
        p.Wait(200);
        for (int j = 1; j <= 6; ++j) {
          p.Do(Put(3, 30, 27 - j));
          p.Wait(100);
        }
        if (!p.KeyWaiting()) {
          p.Wait(100);
          p.Do(Put(6, 1, 1));
          p.Wait(200);
          for (int j = 1; j <= 4; ++j) {
            p.Do(Put(5, 19, j + 30));
            p.Wait(100);
          }
          if (!p.KeyWaiting()) {
            p.Do(Put(4, 1, 4));
            p.Wait(600);
          }
        }
      }
    }
    if (p.KeyWaiting()) counter = 6;
  }
  if (p.KeyWaiting()) p.DropKey();
  for (int k = 1; k <= 6; ++k) p.Do(Free(k));
}
const Animation kReflexAnim{"ReflexAnim", &ReflexPlay, 800, 2300};

Lesson TheNervousSystem() {
  return {'1',
          {
              Join({Next('2'), Clear(), Colour(11), Panel(), LinesR(358, 370, 26, 1), WE()}),
              Join({Panel(), LinesR(371, 381, 26, 1), WE()}),
              Join({Animate(kNerveSignalAnim)}),
              Join({Clear(), Panel(), Pic("ezev.pvi", 1, 1), Colour(11), Text("בצע את", 8, 176),
                    LinesR(382, 400, 26, 1), WE()}),
          }};
}

Lesson TheNerveCell() {
  return {'2',
          {
              Join({Next('3'), Clear(), Pic("ezev.pvi", 1, 1), Panel(), LinesR(401, 411, 26, 1),
                    // In the colour the lines leave.
                    Text("בצע את", 8, 176), WE()}),
              Join({Panel(), LinesR(412, 422, 26, 1), WE()}),
              // The caption in the colour of the picture's last drawing run.
              Join({Clear(), Run("9"), Text("ןוסקא תמכס", 40, 176), Panel(), LinesR(423, 433, 26, 1), WE()}),
          }};
}

// A picture with its own palette and a caption in colour 100, then WE and the menu colours again.
Screen BrainPicture(const char* pal, const char* pvi, std::initializer_list<Caption> captions) {
  return Join({Clear(), Pic(pal, 1, 1), Pic(pvi, 1, 1), Title(2, 100, captions), WE(), MenuPal()});
}

Screen PanelPage(int first, int last) { return Join({Panel(), LinesR(first, last, 26, 1), WE()}); }

Lesson TheNervesAndTheBrain() {
  return {
      '3',
      {
          Join({Next('4'),
                BrainPicture("moah.pal", "moah.pvi",
                             {{"  תמכס", 170, 10}, {"  חומה", 170, 30}, {"   טבמ", 170, 50}, {"הלעמלמ", 170, 70}})}),
          BrainPicture("xmoah.pal", "xmoah.pvi", {{"  חומה", 170, 30}, {"   טבמ", 170, 50}, {"הלעמלמ", 170, 70}}),
          Join({Clear(), Panel(), LinesR(434, 445, 26, 1), WE()}),
          Join({Panel(), Run("3"), LinesR(446, 454, 26, 1), WE()}),
          PanelPage(455, 460),
          PanelPage(461, 475),
          PanelPage(476, 490),
          PanelPage(492, 506),
          PanelPage(507, 518),
      }};
}

Lesson TheBrainContinued() {
  return {'4',
          {
              Join({Next('5'), Clear(), Run("3"), Panel(), LinesR(534, 547, 26, 1), WE()}),
              PanelPage(548, 563),
              PanelPage(564, 575),
              PanelPage(576, 590),
              PanelPage(591, 607),
              Join({Clear(), Pic("xgulglt.pal", 1, 1), Pic("xgulglt.pvi", 1, 1), Title(2, 3, {{"תלוגלוגה", 180, 40}}),
                    WE(), MenuPal()}),
          }};
}

Lesson Reflexes() {
  return {'5',
          {
              Join({Next('6'), Clear(), PageA(792, 810, 13, 1)}),
              Join({Clear(), Animate(kReflexAnim), WE()}),
          }};
}

Lesson TheAutonomicSystem() {
  return {'6',
          {
              Join({Clear(), Run("18"), Panel(), PageA(811, 826, 26, 1)}),
              Join({Panel(), PageA(827, 842, 26, 1),
                    // The last step: the chapter menu comes back.
                    Back()}),
          }};
}

Chapter MakeNervousChapter() {
  Chapter c;
  c.key = '3';
  // The menu colours: a lesson left with Esc may have left its picture's palette.
  c.menu = Join({Clear(), MenuPal(), Title(3, 12, {{"םיבצעה תכרעמ", 20, 165}}), Colour(14),
                 Text("     םיבצעה תכרעמ", 150, 8), Colour(10), Text("        קרפ רחב", 150, 24),
                 Text("<1>.....םיבצעה תכרעמ", 150, 40), Text("<2>..........בצעה את", 150, 48),
                 Text("<3>.....חומהו םיבצעה", 150, 56), Text("<4>......(ךשמה) חומה", 150, 64),
                 Text("<5>..........םיסקלפר", 150, 72), Text("<6>תימונוטואה תכרעמה", 150, 80),
                 Text("Esc...........האיציל", 150, 88), MenuMarker(14), Animate(kNerveTitleAnim)});
  c.mark_y = 40;
  c.last_index = 6;
  c.lessons = {TheNervousSystem(),  TheNerveCell(), TheNervesAndTheBrain(),
               TheBrainContinued(), Reflexes(),     TheAutonomicSystem()};
  return c;
}

}  // namespace

const Chapter* Nerves() {
  static const Chapter chapter = MakeNervousChapter();
  return &chapter;
}

}  // namespace app::chapters
