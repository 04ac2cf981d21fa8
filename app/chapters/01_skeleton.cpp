// Chapter 1: the skeletal system.
#include "app/chapters/chapters.h"
#include "app/lessons/animation.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

namespace {

// The title: until a key or a mouse event, the skull bows and comes up again.
void SkeletonTitlePlay(Player& p) {
  while (!p.InputWaiting()) {
    p.Do(Pic("gul1.pvi", 1, 4));
    p.WaitDF(100);
    p.Do(Pic("gul2.pvi", 1, 1));
    p.WaitDF(150);
  }
}
const Animation kSkeletonTitleAnim{"SkeletonTitleAnim", &SkeletonTitlePlay, 150, 450};

// Saved image 1 slides in from x 49 to x 1, a pixel at a time.
void SlideInPlay(Player& p) {
  for (int j = 1; j <= 49; ++j) {
    p.Do(Put(1, 50 - j, 1));
    p.Wait(5);
  }
}
const Animation kSlideIn{"SlideIn", &SlideInPlay, 60, 180};

// The skeleton as the lessons show it: its palette, and saved image 1 put back at (1, 1).
Steps Skeleton() { return {Pic("msheled.pal", 1, 1), Put(1, 1, 1)}; }

// A picture with its own palette and a caption, then WE and the menu colours again.
Screen PictureScreen(const char* name_pal, const char* name_pvi, int x, int y, Steps title) {
  return Join({Clear(), Pic(name_pal, 1, 1), Pic(name_pvi, x, y), std::move(title), WE(), MenuPal()});
}

Lesson SkeletonAndVertebrae() {
  return {
      '1',
      {
          Join({Next('2'), Clear(), Panel(), Skeleton(), Colour(11), LinesR(1, 3, 26, 1), WE()}),
          Join({Panel(), PageA(1701, 1708, 26, 1)}),
          Join({Panel(), LinesR(4, 23, 26, 1), WE()}),
          Join({Clear(), Skeleton(), Size(2), Colour(14), Text(" תומצע", 180, 10), Text("תועלצה", 180, 40), Size(1),
                Blink(28, 40, 72, 80), W()}),
          PictureScreen("hulya.pal", "hulya.pvi", 1, 1, Title(2, 100, {{" תומצע", 180, 10}, {"תועלצה", 180, 40}})),
          Join({Clear(), Pic("msheled.pal", 1, 1), Animate(kSlideIn), Blink(43, 31, 55, 98), Black(160, 0, 319, 199),
                LinesR(24, 39, 26, 1), WE()}),
          Join({MenuPal(), Clear(), Pic("pic8.pvi", 200, 30), Black(0, 0, 160, 199), LinesR(40, 58, 1, 1), WE()}),
          PictureScreen("xhulya.pal", "xhulya.pvi", 1, 1, Title(2, 100, {{" תומצע", 180, 10}, {"תוילוחה", 180, 40}})),
          PictureScreen("xzavar.pal", "xzavar.pvi", 1, 1, Title(2, 100, {{" תומצע", 180, 10}, {"ראווצה", 180, 40}})),
      }};
}

Lesson SkullAndTeeth() {
  return {
      '2',
      {
          // The caption's colour is left open by the menu; yellow keeps it readable.
          Join({Next('3'), Clear(), Size(2), Colour(14), Text("תלוגלוגה", 180, 40), Size(1), Skeleton(),
                Blink(30, 6, 65, 30), DelayDF(200), W()}),
          Join({Clear(), MenuPal(), Pic("pic14.pvi", 162, 55), Black(0, 0, 160, 199), LinesR(59, 69, 1, 1), WE()}),
          Join({Black(0, 0, 160, 199), LinesR(70, 82, 1, 1), WE()}),
          Join({Black(0, 0, 160, 199), LinesR(83, 93, 1, 1), WE()}),
          Join({Clear(), Colour(15), Text("םיינישה תכרעמ", 100, 10), PageA(1709, 1719, 26, 5)}),
          PictureScreen("shinaim.pal", "shinaim.pvi", 190, 1, Title(3, 100, {{" תכרעמ", 10, 10}, {"םיינישה", 10, 40}})),
          PictureScreen("zshen.pal", "zshen.pvi", 1, 1, Title(2, 3, {{"הנבמ", 180, 10}, {" ןשה", 180, 40}})),
          PictureScreen("xgulglt.pal", "xgulglt.pvi", 1, 1, Title(2, 3, {{" תומצע", 180, 10}, {"תלוגלוגה", 180, 40}})),
      }};
}

Lesson LimbsAndPelvis() {
  return {'3',
          {
              Join({Clear(), Panel(), Skeleton(), Blink(8, 48, 24, 152), Panel(), LinesR(94, 110, 26, 1), WE()}),
              Join({Black(0, 0, 152, 199), MenuPal(), Pic("perek.pvi", 1, 1), WE()}),
              // As on the skull screen, the caption gets a readable colour of its own.
              Join({Clear(), Skeleton(), Size(2), Colour(14), Text("דיה ףכ", 180, 40), Size(1),
                    Blink(78, 116, 102, 140), W(), DelayDF(200)}),
              Join({Clear(), MenuPal(), Panel(), Pic("pic9.pvi", 1, 1), LinesR(111, 131, 26, 1), WE()}),
              Join({Clear(), Skeleton(), Size(2), Colour(14), Text("תומצע", 180, 10), Text(" ןגאה", 180, 40), Size(1),
                    Blink(27, 90, 73, 119), W()}),
              Join({Clear(), Pic("xagan.pal", 1, 1), Pic("xagan.pvi", 1, 1),
                    Title(2, 100, {{"תומצע", 180, 10}, {" ןגאה", 180, 40}}), Colour(100),
                    Text(", לסכה)    ןגאה תומצע", 150, 130), Text("(בלוצה םצעו תישה,קיחה", 150, 140),
                    Text("    ןטבה ירבאב תוכמות", 150, 150), Text("        .ךריה תומצעבו", 150, 160), WE(), MenuPal(),
                    // The last step: the waits before it would overwrite LastKey.
                    Back()}),
          }};
}

Chapter MakeSkeletalChapter() {
  Chapter c;
  c.key = '1';
  c.title = Join({Clear(), Pic("msheled.pal", 1, 1), Pic("msheled.pvi", 1, 1),
                  Title(3, 180, {{" תכרעמ", 180, 10}, {"תומצעה", 180, 50}}), Prompt(), Animate(kSkeletonTitleAnim), W(),
                  MenuPal()});
  c.menu = Join({Clear(), Pic("msheled.pal", 1, 1), Pic("msheled.pvi", 1, 1), Grab(1, 5, 1, 110, 190), Colour(4),
                 Text("    תומצעה תכרעמ", 150, 8), Colour(14), Text("       קרפ רחב", 150, 24), Colour(13),
                 Text("<1>....תוילוחהו דלשה", 150, 40), Text("<2>.........תלוגלוגה", 150, 48),
                 Text("<3>.... ןגאהו םייפגה", 150, 56), Text("Esc...........האיציל", 150, 64)});
  c.mark_y = 40;
  c.last_index = 3;
  c.after_choice = {MenuPal()};
  c.menu_images = {1};
  c.lessons = {SkeletonAndVertebrae(), SkullAndTeeth(), LimbsAndPelvis()};
  return c;
}

}  // namespace

const Chapter* Skeleton() {
  static const Chapter chapter = MakeSkeletalChapter();
  return &chapter;
}

}  // namespace app::chapters
