// The program's own fixed texts, in display order (see visual_text.h).
#pragma once

namespace app::texts {

// The leftmost character on the screen comes first, since Cp862 converts letter by letter and does
// not reorder.
inline constexpr const char* kMakerName = "תוכרעמ ק.ג.ש";
inline constexpr const char* kFrameTitle = " יח תינבת           תוכרעמ ק.ג.ש";
inline constexpr const char* kPressEnter = "ךשמהל Enter שקה";
inline constexpr const char* kPressEnterOrEsc = "האיציל-Esc,ךשמהל-Enter שקה";
inline constexpr const char* kChooseChapter = "       קרפ רחב      ";

// Each line is 20 characters long: dots and blanks fill the space between the key and the name, so
// a changed name needs its filler adjusted to keep the columns straight.
inline constexpr const char* kMainLines[5] = {
    "<1>........... דומיל", "<2>........... לוגרת", "<3>....... יללכ רבסה",
    "<4>.... תכרעמה תרדגה", "<Esc>......... האיצי",
};

// Follows the same 20-character layout as kMainLines.
inline constexpr const char* kLearningLines[10] = {
    "<1>....  תומצע תכרעמ", "<2>.... םירירש תכרעמ", "<3>..... םיבצע תכרעמ", "<4>רועהו םישוח תכרעמ",
    "<5>.. בלהו םדה תכרעמ", "<6>..... לוכיע תכרעמ", "<7>..... המישנ תכרעמ", "<8>....... ןתש תכרעמ",
    "<9>.. היברו םינומרוה", "<Esc>......... האיצי",
};

// The settings screen.
inline constexpr const char* kSettingsTitle = "תכרעמה תרדגה";
inline constexpr const char* kSettingsHelp = "תכרעמה תרדגה תא םיציחה תרזעב רחב";
// The blanks on both sides place the text under the middle of kSettingsHelp, as both are drawn
// from the same x.
inline constexpr const char* kSettingsExit = "        Esc  שקה האיציל         ";
// Label i belongs to Settings[i + 1]: label 0 is drawn at y = 60, beside the value of setting 1.
// The order must follow the kSet constants.
inline constexpr const char* kSettingLabels[4] = {":רבכעב שומיש", ":  ישונא לוק", ":     םילילצ", ":  ריהמ בשחמ"};
// Shown for the value 1 alone; any other, such as a 7 read from set.dat, shows kNo.
inline constexpr const char* kYes = "ןכ";
inline constexpr const char* kNo = "אל";

// The practice quiz.
inline constexpr const char* kQuizTitle = "לוגרת";
inline constexpr const char* kQuizFindTheName = "הנומתה םש תא אצמ";
inline constexpr const char* kQuizChooseAnAnswer = "הבושת רחב";
inline constexpr const char* kQuizExit = "Esc......האיציל";
inline constexpr const char* kQuizChooseWithArrows = "םיציחה תרזעב רחב";
inline constexpr const char* kQuizAndPressEnter = "   ENTER שקהו   ";
inline constexpr const char* kQuizWellDone = "הפי";
inline constexpr const char* kQuizWrong = "תועט";

}  // namespace app::texts
