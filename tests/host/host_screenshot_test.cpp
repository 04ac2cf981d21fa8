// Where the window's screenshot key puts its pictures, and what it names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/capture.h"
#include "host/screenshot.h"
#include "tests/run_program.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, UserDirsGiveThePicturesFolder) {
  struct Case {
    const char* text;
    const char* expect;  // "" for none
  };
  // The quotes may be missing and the line may be indented; $HOME becomes the home passed in. A
  // relative path or a commented-out line gives no folder.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=$HOME/תמונות\n", "/home/u/תמונות"},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
      {"#XDG_PICTURES_DIR=\"$HOME/no\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = host::UserDirsPictures(c.text, "/home/u");
    if (*c.expect) {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->string(), c.expect);
    } else {
      EXPECT_FALSE(got.has_value()) << *got;
    }
  }
}

TEST(Screenshot, ThePicturesFolderFromTheEnvironmentTheUserDirsOrHome) {
  const fs::path dir = testing_support::ScratchDir("pictures-folder");
  fs::create_directories(dir / "config");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // PicturesFolder reads it.
  std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    fs::path expect;
  };
  // In order of preference: the variable itself, the user-dirs.dirs file under XDG_CONFIG_HOME,
  // then Pictures under HOME. With no variables at all the path is empty.
  const Case cases[] = {
      {{{"XDG_PICTURES_DIR", "/x/y"}, {"HOME", "/h"}}, "/x/y"},
      {{{"XDG_CONFIG_HOME", (dir / "config").string()}, {"HOME", "/h"}}, "/h/Fotos"},
      {{{"XDG_CONFIG_HOME", (dir / "none").string()}, {"HOME", "/h"}}, "/h/Pictures"},
      {{{"HOME", (dir / "nohome").string()}}, dir / "nohome" / "Pictures"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Takes the place of the process environment, so the outcome does not depend on who runs the
    // test.
    const auto env = [&](const std::string& name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(host::PicturesFolder(env), c.expect);
  }
}

TEST(Screenshot, NamedByDateAndTimeAndNeverOverAnEarlierOne) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 127 and 0 mean January 2027.
  t.tm_year = 127;
  t.tm_mon = 0;
  t.tm_mday = 3;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(host::ShotStem(t), "anatomy-2027-01-03-090507");

  // The test does not create the folders made and here, so SaveScreenshot has to.
  const fs::path dir = testing_support::ScratchDir("screenshots") / "made" / "here";
  platform::Vga vga;
  vga.memory[0] = 15;
  // A window of 1000 x 500 shows the 4:3 picture at 667 x 500.
  const fs::path first = host::SaveScreenshot(vga, dir, "shot", 1000, 500);
  // The same stem again: the number goes before the size, so both pictures of one shot keep the
  // same start.
  const fs::path second = host::SaveScreenshot(vga, dir, "shot", 1000, 500);
  EXPECT_EQ(first, dir / "shot.png");
  EXPECT_EQ(second, dir / "shot-2.png");
  EXPECT_TRUE(fs::exists(dir / "shot-667x500.png"));
  EXPECT_TRUE(fs::exists(dir / "shot-2-667x500.png"));
  // The small one is what a script's shot writes.
  host::WriteShot((dir / "script.png").string(), vga);
  EXPECT_EQ(testing_support::ReadBytes(first), testing_support::ReadBytes(dir / "script.png"));
  // An empty folder, which PicturesFolder gives when it finds none, is refused.
  EXPECT_THROW(host::SaveScreenshot(vga, "", "shot", 640, 480), std::runtime_error);
}

}  // namespace
