// Chapter 2: the muscular system, one lesson; and the beating heart that the
// blood chapter shows too.
#include "app/chapters/chapters.h"
#include "app/lessons/animation.h"

namespace app::chapters {

using namespace lessons;
using namespace lessons::build;

// The arm straight and bent in turn, saved images 1 and 2, until a key (which
// stays waiting) or 14 passes.
void MusclePlay(Player& p) {
  int counter = 1;
  while (counter < 15) {
    ++counter;
    p.Do(Put(1, 1, 80));
    p.Wait(400);
    p.Do(Put(2, 1, 80));
    p.Wait(400);
    if (p.KeyWaiting()) counter = 15;
  }
}
const Animation kMuscleAnim{"MuscleAnim", &MusclePlay, 200, 600};

// The heart contracts and relaxes with a low double beat on the speaker, at
// most 99 beats; a key stops it after one more beat and is dropped.
void HeartBeatPlay(Player& p) {
  p.Do(Size(1));
  p.Do(Text("  ךשמהל-Enter שקה", 1, 192));
  int counter = 1;
  while (counter < 100) {
    ++counter;
    if (p.KeyWaiting()) counter = 100;
    p.Do(Pic("pic131.pvi", 1, 1));
    p.Tone(10);
    p.WaitDF(50);
    p.Tone(40);
    p.WaitDF(50);
    p.ToneOff();
    p.Do(Pic("pic13.pvi", 1, 1));
    p.WaitDF(100);
  }
  if (p.KeyWaiting()) p.DropKey();
}
const Animation kHeartBeatAnim{"HeartBeatAnim", &HeartBeatPlay, 150, 450};

namespace {

// A picture with its own palette and a caption, then WE and the menu colours again.
Screen PictureScreen(const char* name_pal, const char* name_pvi, Steps title) {
  return Join({Clear(), Pic(name_pal, 1, 1), Pic(name_pvi, 1, 1), std::move(title), WE(), MenuPal()});
}

Lesson MuscularSystem() {
  return {
      '1',
      {
          Join({Clear(), Size(3), Colour(12), Pic("pic3.pvi", 180, 100), Text("םירירשה תכרעמ", 10, 10), Size(1), WE()}),
          PictureScreen("shrir.pal", "shrir.pvi",
                        Title(2, 100, {{"   תכרעמ", 170, 10}, {" םירירשה", 170, 30}, {"ימדק טבמ", 170, 50}})),
          PictureScreen(
              "shrir2.pal", "shrir2.pvi",
              Title(2, 140, {{" תכרעמ", 190, 10}, {"םירירשה", 190, 30}, {"  טבמ", 190, 50}, {" ירוחא", 190, 70}})),
          Join({Clear(), Colour(11), Pic("zroa.pvi", 1, 1), Pic("zroa1.pvi", 1, 90), Grab(1, 1, 1, 120, 85),
                Grab(2, 1, 90, 120, 175), Panel(), PageR(132, 148, 26, 1)}),
          Join({Panel(), PageR(149, 160, 26, 1)}),
          Join({Clear(), Title(2, 12, {{"תמגדה", 200, 10}, {"תלועפ", 200, 30}, {" רירש", 200, 50}}), Colour(14),
                Prompt(), Animate(kMuscleAnim), WE(), Panel(), Free(1), Free(2)}),
          Join({Colour(11), Panel(), LinesR(161, 171, 26, 1), WE()}),
          Join({Panel(), LinesR(172, 184, 26, 1), WE()}),
          Join({Clear(), Run("8"), Black(160, 0, 319, 199), Stroke("     יופר רירש", 5, 5),
                Stroke("    ץווכמ רירש", 5, 12), Stroke("תוצווכתהב רירש", 5, 19), Panel(), LinesR(185, 202, 26, 1),
                WE()}),
          Join({Clear(), Size(2), Colour(12), Text("רירש", 200, 10), Text("בלה", 208, 30), Animate(kHeartBeatAnim),
                Size(1), Colour(14), Text("רירש וניה בלה רירש", 158, 80), Text("  ירירש ומכ טטרושמ", 158, 90),
                Text("ינוצר וניא ךא דלשה", 158, 100), Text(" ןפואב ץווכתמ אוהו", 158, 110),
                Text("          .יטמוטוא", 158, 120), WE(),
                // The last step: the chapter ends after this lesson.
                Back()}),
      }};
}

Chapter MakeMuscularChapter() {
  Chapter c;
  c.key = '2';
  c.lessons = {MuscularSystem()};
  return c;
}

}  // namespace

const Chapter* Muscles() {
  static const Chapter chapter = MakeMuscularChapter();
  return &chapter;
}

}  // namespace app::chapters
