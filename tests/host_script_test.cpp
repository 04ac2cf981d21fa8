/*
 * Feeds text to the script parser and argument lists to the option parser, then checks the values
 * that come back. Bad input must be refused by an exception; for scripts, the exception also has
 * to carry the number of the faulty line.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/options.h"
#include "host/script.h"

namespace {

using Kind = host::ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
  std::istringstream in(
      "# a comment\n"
      "key Enter\n"
      "key 7   # the seventh line\n"
      "key #\n"
      "wait 250\n"
      "\n"
      "idle\n"
      "mouse 0 -18\n"
      "press left\n"
      "release right\n"
      "shot a.png\n"
      "dump a.bin\n"
      "key CtrlBreak\n"
      "key F10\n");
  const auto cmds = host::ParseScript(in);
  // Fourteen lines less the comment and the blank one leave twelve commands. This has to be a
  // fatal check, since the indexing below would run past a shorter vector.
  ASSERT_EQ(cmds.size(), 12u);
  EXPECT_EQ(cmds[0].kind, Kind::kKey);
  EXPECT_EQ(cmds[0].key.ascii, 13);
  EXPECT_EQ(cmds[0].key.scan, 0x1C);
  EXPECT_EQ(cmds[1].key.ascii, '7');
  EXPECT_EQ(cmds[1].key.scan, 0x08);
  // Directly after "key" the # is the key itself, while after a key name, as in the line before
  // it, it starts a comment.
  EXPECT_EQ(cmds[2].key.ascii, '#');
  EXPECT_EQ(cmds[3].kind, Kind::kWait);
  EXPECT_EQ(cmds[3].a, 250);
  EXPECT_EQ(cmds[4].kind, Kind::kIdle);
  EXPECT_EQ(cmds[5].kind, Kind::kMouse);
  EXPECT_EQ(cmds[5].b, -18);
  EXPECT_EQ(cmds[6].kind, Kind::kPress);
  EXPECT_EQ(cmds[7].a, 1);
  EXPECT_EQ(cmds[8].file, "a.png");
  EXPECT_EQ(cmds[9].kind, Kind::kDump);
  EXPECT_EQ(cmds[10].kind, Kind::kCtrlBreak);
  EXPECT_EQ(cmds[11].key.scan, 0x44);
  EXPECT_EQ(cmds[11].key.ascii, 0);
  EXPECT_EQ(cmds[11].line, 14);
}

TEST(Script, RefusesBadLinesNamingTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {{"key Enter\nfly 3\n", 2}, {"key Enterr\n", 1}, {"wait\n", 1},         {"wait -5\n", 1},
                        {"wait 1.5\n", 1},         {"mouse 1\n", 1},    {"press middle\n", 1}, {"idle now\n", 1},
                        {"\n\nshot\n", 3},         {"key \x01\n", 1}};
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    try {
      host::ParseScript(in);
      // Reached only when the parser returns normally. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
    }
  }
}

TEST(Options, ParsesAndRefuses) {
  const auto o = host::ParseOptions({"--headless", "--seed", "42", "--max-time", "5000", "/S", "--no-mouse"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.max_time_ms, 5000u);
  EXPECT_TRUE(o.no_mouse);
  ASSERT_EQ(o.program_args.size(), 1u);
  // An argument without the leading dashes is passed on instead of being refused as unknown.
  EXPECT_EQ(o.program_args[0], "/S");
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--seed"}, {"--seed", "x"}, {"--seed", "-1"}, {"--max-time", "1e3"}, {"--frobnicate"}}) {
    EXPECT_THROW(host::ParseOptions(bad), std::invalid_argument) << bad[0];
  }
}

}  // namespace
