/*
 * Checks how host::ParseOptions reads the window size, the renderer and the audio buffer: the
 * value when the option is absent, the accepted forms, and the std::invalid_argument thrown for
 * bad or missing values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/options.h"

namespace {

TEST(WindowOption, SizeIsWidthByHeight) {
  struct Case {
    const char* value;
    bool ok;
    // Not looked at in the refused rows.
    int w, h;
  };
  const Case cases[] = {
      {"800x500", true, 800, 500}, {"320x240", true, 320, 240}, {"1x1", true, 1, 1},        {"800", false, 0, 0},
      {"800x", false, 0, 0},       {"x500", false, 0, 0},       {"0x500", false, 0, 0},     {"800x0", false, 0, 0},
      {"-800x500", false, 0, 0},   {"800x500x2", false, 0, 0},  {"99999x500", false, 0, 0}, {"axb", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.ok) {
      const host::Options o = host::ParseOptions({"--window", c.value});
      EXPECT_EQ(o.window_width, c.w);
      EXPECT_EQ(o.window_height, c.h);
    } else {
      EXPECT_THROW(host::ParseOptions({"--window", c.value}), std::invalid_argument);
    }
  }
  EXPECT_THROW(host::ParseOptions({"--window"}), std::invalid_argument);
  // Without the option both sides are 0. As a zero side is refused on the command line, 0 can only
  // mean that no size was given.
  const host::Options none = host::ParseOptions({});
  EXPECT_EQ(none.window_width, 0);
  EXPECT_EQ(none.window_height, 0);
}

TEST(WindowOption, RendererIsSurfaceOrGpu) {
  EXPECT_FALSE(host::ParseOptions({}).gpu) << "the surface by default";
  EXPECT_FALSE(host::ParseOptions({"--renderer", "surface"}).gpu);
  EXPECT_TRUE(host::ParseOptions({"--renderer", "gpu"}).gpu);
  // Names must match exactly, capitals included.
  for (const char* bad : {"GPU", "opengl", ""}) {
    EXPECT_THROW(host::ParseOptions({"--renderer", bad}), std::invalid_argument) << bad;
  }
  EXPECT_THROW(host::ParseOptions({"--renderer"}), std::invalid_argument);
}

TEST(WindowOption, AudioBufferIsASampleCountInRange) {
  EXPECT_EQ(host::ParseOptions({}).audio_buffer, 0) << "the device's default";
  EXPECT_EQ(host::ParseOptions({"--audio-buffer", "128"}).audio_buffer, 128);
  EXPECT_EQ(host::ParseOptions({"--audio-buffer", "4096"}).audio_buffer, 4096);
  // 127 and 4097 lie one step outside the accepted ends, 128 and 4096. A typed 0 is refused
  // although 0 is the value without the option, and 720x shows that the whole text must be a
  // number.
  for (const char* bad : {"127", "4097", "0", "-720", "720x", ""}) {
    EXPECT_THROW(host::ParseOptions({"--audio-buffer", bad}), std::invalid_argument) << bad;
  }
  EXPECT_THROW(host::ParseOptions({"--audio-buffer"}), std::invalid_argument);
}

}  // namespace
