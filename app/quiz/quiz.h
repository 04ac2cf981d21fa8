// The practice quiz: a picture or a numbered part of a diagram, four names
// to choose from, praise or a mark of the mistake, the right name shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/geometry.h"

namespace app::quiz {

// One item: what draws it, in this order, and its name of 15 characters.
struct Item {
  const char* palette;  // a palette file shown before the picture, or nullptr
  const char* picture;  // an image file, or nullptr
  const char* run;      // the number of a line picture tmN.dat, or nullptr
  const char* caption;  // written beside a diagram, or nullptr
  const char* name;     // display order, padded with dots
};

inline constexpr int kItemCount = 49;
inline constexpr std::size_t kNameLength = 15;

// Items 1 to 49 at [0] to [48].
inline constexpr std::array<Item, kItemCount> kItems = {{
    {nullptr, "pic13.pvi", nullptr, nullptr, "............ בל"},          // 1 heart
    {nullptr, "pic8.pvi", nullptr, nullptr, "..... הרדשה טוח"},           // 2 spinal cord
    {nullptr, "pic9.pvi", nullptr, nullptr, ".. דיה ףכ תומצע"},           // 3 bones of the hand
    {nullptr, "pic6.pvi", nullptr, nullptr, ".. לוכיעה תכרעמ"},           // 4 digestive system
    {nullptr, "dam1.pvi", nullptr, nullptr, "המודא םד תירודכ"},           // 5 red blood cell
    {nullptr, "dam3.pvi", nullptr, nullptr, ".הנבל םד תירודכ"},           // 6 white blood cell
    {nullptr, "dam2.pvi", nullptr, nullptr, "...... םד תיחול"},           // 7 blood platelet
    {nullptr, "zroa.pvi", nullptr, nullptr, "..  עורזה ירירש"},           // 8 arm muscles
    {nullptr, "ezev.pvi", nullptr, nullptr, "........ בצע את"},           // 9 nerve cell
    {nullptr, "pic12.pvi", nullptr, nullptr, "........ תואירה"},          // 10 the lungs
    {"msheled.pal", "msheled.pvi", nullptr, nullptr, ".......... דלשה"},  // 11 the skeleton
    {"xmoah.pal", "xmoah.pvi", nullptr, nullptr, ".......... חומה"},      // 12 the brain
    {"shrir2.pal", "shrir2.pvi", nullptr, nullptr, "..... בגה ירירש"},    // 13 back muscles
    {"xzavar.pal", "xzavar.pvi", nullptr, nullptr, ".. ראווצה תומצע"},    // 14 neck bones
    {"hulya.pal", "hulya.pvi", nullptr, nullptr, ".. תועלצה תומצע"},      // 15 rib bones
    {nullptr, "pic14.pvi", nullptr, nullptr, "...... תלוגלוגה"},          // 16 the skull
    {"xagan.pal", "xagan.pvi", nullptr, nullptr, ".... ןגאה תומצע"},      // 17 pelvic bones
    {"zshen.pal", "zshen.pvi", nullptr, nullptr, "....... ןש תמכס"},      // 18 diagram of a tooth
    {"zlimpa.pal", "zlimpa.pvi", nullptr, nullptr, "... הפמיל תטולב"},    // 19 lymph gland
    {nullptr, nullptr, "15", nullptr, ".. סקלפרה תכרעמ"},                 // 20 reflex system
    {"zkilya.pal", "zkilya.pvi", nullptr, nullptr, "......... הילכה"},    // 21 the kidney
    {nullptr, nullptr, "19", nullptr, ". חירה שוח ירבא"},                 // 22 organs of smell
    {nullptr, "pic7.pvi", nullptr, nullptr, ". תימינפה ןזואה"},           // 23 the inner ear
    {nullptr, "or.pvi", nullptr, nullptr, "..... רועה הנבמ"},             // 24 structure of the skin
    {nullptr, "pic11.pvi", nullptr, nullptr, "..... ןיעה הנבמ"},          // 25 structure of the eye
    {"zkeva.pal", "zkeva.pvi", nullptr, nullptr, ".... הביקה הנבמ"},      // 26 structure of the stomach
    {nullptr, nullptr, "13", nullptr, "(תוארהמ),תוידאנ"},                 // 27 air sacs (of the lungs)
    {nullptr, nullptr, "21", nullptr, ". השרפהה תוטולב"},                 // 28 excretory glands
    {nullptr, nullptr, "25", nullptr, ".... םעטה ינשיח"},                 // 29 taste receptors
    {nullptr, nullptr, "4", "1 רפסמ קלחל סחיתמ", "... קורה תוטולב"},      // 30 salivary glands
    {nullptr, nullptr, "4", "3 רפסמ קלחל סחיתמ", "........... טשו"},      // 31 gullet
    {nullptr, nullptr, "4", "4 רפסמ קלחל סחיתמ", "..... הביק רגוס"},      // 32 pylorus
    {nullptr, nullptr, "4", "6 רפסמ קלחל סחיתמ", ".......... בלבל"},      // 33 pancreas
    {nullptr, nullptr, "4", "7 רפסמ קלחל סחיתמ", "........... דבכ"},      // 34 liver
    {nullptr, nullptr, "4", "8 רפסמ קלחל סחיתמ", "...... ןוירסירת"},      // 35 duodenum
    {nullptr, nullptr, "4", "9 רפסמ קלחל סחיתמ", "...... סגה יעמה"},      // 36 large intestine
    {nullptr, nullptr, "4", "10 רפסמ קלחל סחיתמ", "...... קדה יעמה"},     // 37 small intestine
    {nullptr, nullptr, "4", "12 רפסמ קלחל סחיתמ", "... רוויעה יעמה"},     // 38 caecum
    {nullptr, nullptr, "4", "13 רפסמ קלחל סחיתמ", "....... ןתפסותה"},     // 39 appendix
    {nullptr, nullptr, "2", "1 רפסמ קלחל סחיתמ", "..... ילאמש רדח"},      // 40 left ventricle
    {nullptr, nullptr, "2", "2 רפסמ קלחל סחיתמ", "... תילאמש הילע"},      // 41 left atrium
    {nullptr, nullptr, "2", "3 רפסמ קלחל סחיתמ", "... תינימי הילע"},      // 42 right atrium
    {nullptr, nullptr, "2", "4 רפסמ קלחל סחיתמ", "...... ינמי רדח"},      // 43 right ventricle
    {nullptr, nullptr, "2", "5 רפסמ קלחל סחיתמ", "...... בלה ןפוד"},      // 44 wall of the heart
    {nullptr, nullptr, "2", "6 רפסמ קלחל סחיתמ", "ןוילע לולח דירו"},      // 45 superior vena cava
    {nullptr, nullptr, "2", "7 רפסמ קלחל סחיתמ", "ןותחת לולח דירו"},      // 46 inferior vena cava
    {nullptr, nullptr, "2", "8 רפסמ קלחל סחיתמ", ".... םיקרועה בא"},      // 47 aorta
    {nullptr, nullptr, "2", "9 רפסמ קלחל סחיתמ", " םייתאיר םיקרוע"},      // 48 pulmonary arteries
    {nullptr, nullptr, "2", "10 רפסמ קלחל סחיתמ", " םייתאיר םידירו"},     // 49 pulmonary veins
}};

// Where the quiz draws and writes.
inline constexpr Point kPicturePlace{1, 41};
inline constexpr Point kCaptionPlace{175, 36};
// The answers' column: the caption, the marker from x 180, the names from x 200.
inline constexpr std::int16_t kAnswersX = kCaptionPlace.x;
// What a picture may cover: from its place down to the last row, left of the answers.
inline constexpr Box kPictureRoom{kPicturePlace.x, kPicturePlace.y, kAnswersX - 1, 199};
inline constexpr std::int16_t kNamesX = 200;
inline constexpr std::int16_t kFirstNameY = 64;
inline constexpr std::int16_t kMarkerX = 180;
inline constexpr Point kVerdictPlace{250, 160};
inline constexpr std::uint8_t kNameColour = 13;
inline constexpr std::uint8_t kRightNameColour = 14;
inline constexpr std::uint8_t kHelpColour = 127;

// The y of answer line `slot` (1 to 4).
constexpr std::int16_t NameY(int slot) { return static_cast<std::int16_t>(8 * (slot + 7)); }

// Quiz state, program-wide.
extern std::int16_t QuizItem;
extern std::int16_t QuizAnswer;
extern std::int16_t PreviousItem;
extern std::int16_t RightSlot;
extern std::array<std::uint8_t, 4> SlotItems;  // the item on each answer line
extern std::string AnswerName;                 // display order, as looked up
extern char QuizKey;

// The activity of main-menu key '2'.
void PracticeQuiz();
// Draws a random item other than PreviousItem (QuizItem := it); nothing for a
// number outside 1 to 49.
void ShowQuizItem();
// AnswerName := the name of QuizItem; unchanged outside 1 to 49.
void QuizItemName();
// The band of shapes on the quiz's title screen.
void DrawShapesBand();

}  // namespace app::quiz
