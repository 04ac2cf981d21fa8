/*
 * Pins down the tune data from its smallest parts to the finished tables: the six-byte real that
 * stores a tempo, the conversions to hertz and to a timer divisor, the byte layout of a tune
 * record, the text form of a channel, then the built-in tunes and the instrument table. The tests
 * on built-in tunes read them through TuneView, so they depend on the layout that TuneRecord
 * spells out byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "sound/instruments.h"
#include "sound/note_frequency.h"
#include "sound/real48.h"
#include "sound/tune.h"
#include "sound/tunes.h"

namespace {

using sound::TNoteEntry;

// The first byte is the exponent, 0x81 for 1.0, the last byte's top bit is the sign, and the
// leading one of the fraction is not stored. 10.0 is 1.25 times 2 to the 3rd: exponent 0x84, and
// 0.25 of 128 gives 0x20.
TEST(Real48, EncodesAndDecodesTheRunTimeLayout) {
  struct Case {
    double value;
    sound::Real48Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},        {1.0, {0x81, 0, 0, 0, 0, 0}},     {2.0, {0x82, 0, 0, 0, 0, 0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},     {-1.5, {0x81, 0, 0, 0, 0, 0xC0}}, {3.0, {0x82, 0, 0, 0, 0, 0x40}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sound::EncodeReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(sound::DecodeReal48(c.bytes), c.value) << c.value;
  }
}

TEST(Real48, KeepsFortySignificantBits) {
  // One implied bit and 39 stored ones make forty. 2 to the -39 is the last bit kept; 2 to the -45
  // is a sixty-fourth of it, so it must vanish.
  const double x = 1.0 + std::ldexp(1.0, -39) + std::ldexp(1.0, -45);
  EXPECT_EQ(sound::RoundReal48(x), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(sound::DecodeReal48(sound::EncodeReal48(x)), 1.0 + std::ldexp(1.0, -39));
}

TEST(NoteFrequency, EqualTemperamentFromA440) {
  struct Case {
    int note;
    std::uint32_t hz;
  };
  // Note 57 is the 440 Hz reference and twelve notes make an octave. Results are rounded to whole
  // hertz: 75 is 18 notes up, 1244.51 Hz, and gives 1245.
  const Case cases[] = {{57, 440}, {69, 880}, {45, 220}, {60, 523}, {71, 988}, {75, 1245},
                        {56, 415}, {58, 466}, {48, 262}, {0, 16},   {81, 1760}};
  for (const Case& c : cases) EXPECT_EQ(sound::NoteFrequency(c.note), c.hz) << "note " << c.note;
}

TEST(TempoDivisor, FasterTempoShortensTheTick) {
  struct Case {
    double tempo;
    std::uint32_t divisor;
  };
  // 2.0 lands just below 65535 / 2; 1.0 and less keep the slowest rate.
  const Case cases[] = {{2.0, 32767}, {1.0, 65535}, {0.0, 65535}, {-3.0, 65535},
                        {0.5, 65535}, {4.0, 16384}, {1.5, 43690}};
  // 4.0 gives 16383.75, so the quotient has to be rounded and not cut off.
  for (const Case& c : cases) EXPECT_EQ(sound::TempoDivisor(c.tempo), c.divisor) << "tempo " << c.tempo;
}

TEST(TuneRecord, LayoutOfChannelsTempoLengthsAndEntries) {
  const sound::TTune t = sound::MakeTune(2.0, {{sound::Note(60, 3)}, {sound::Rest(1), sound::Velocity(9)}});
  // Lengths are words with the low byte first and count entries, not bytes: channel 1 says 2 and
  // takes four bytes. Channel data follows without gaps.
  const std::vector<std::uint8_t> expected = {2,    0x82, 0,    0, 0, 0, 0,  // channels, tempo
                                              1,    0,    2,    0,           // lengths
                                              60,   3,                       // channel 0
                                              0xFF, 1,    0xFE, 9};          // channel 1
  EXPECT_EQ(t, expected);
  const sound::TuneView v(t);
  EXPECT_EQ(v.Channels(), 2);
  EXPECT_EQ(v.Tempo(), 2.0);
  EXPECT_EQ(v.Length(1), 2);
  EXPECT_EQ(v.Entry(1, 1), sound::Velocity(9));
}

TEST(TuneText, ItemsAndRepeats) {
  const std::vector<TNoteEntry> got = sound::ParseChannel(
      "instrument 5, transpose -12, velocity 127, rest/7, 55/7 x3, sharp 2, flat 11, natural 4, 0/0");
  const std::vector<TNoteEntry> expected = {sound::Instrument(5), sound::Transpose(-12), sound::Velocity(127),
                                            sound::Rest(7),       sound::Note(55, 7),    sound::Note(55, 7),
                                            sound::Note(55, 7),   sound::Sharp(2),       sound::Flat(11),
                                            sound::Natural(4),    sound::Note(0, 0)};
  EXPECT_EQ(got, expected);
  // In turn a note without a length, a length that is no number, an unknown word, a repeat without
  // a count and a length without a note.
  for (const char* bad : {"55", "55/x", "trumpet 3", "55/7 x", "/7"}) {
    EXPECT_THROW(sound::ParseChannel(bad), std::invalid_argument) << bad;
  }
}

TEST(BuiltInTunes, ChannelsTempoAndEntryCounts) {
  struct Case {
    int tune;
    int lengths[4];
  };
  const Case cases[] = {{1, {67, 35, 35, 35}}, {2, {58, 19, 20, 19}}, {3, {80, 35, 35, 35}}};
  for (const Case& c : cases) {
    const sound::TuneView v(sound::BuiltInTune(c.tune));
    ASSERT_EQ(v.Channels(), 4) << "tune " << c.tune;
    EXPECT_EQ(v.Tempo(), 2.0);
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(v.Length(ch), c.lengths[ch]) << "tune " << c.tune << " ch " << ch;
    // Count byte and tempo take 7, the four length words 8. Tune 1 has 172 entries, so 15 + 344 =
    // 359 bytes; a stray byte at the end would show here.
    std::size_t bytes = 7 + 8;
    for (int ch = 0; ch < 4; ++ch) bytes += 2 * static_cast<std::size_t>(v.Length(ch));
    EXPECT_EQ(sound::BuiltInTune(c.tune).size(), bytes);
  }
}

// Each channel opens with its commands, keeps within the limits and ends
// with a note or a rest; every channel of a tune lasts the same number of ticks.
TEST(BuiltInTunes, ChannelsAreWellFormedAndLineUp) {
  for (int tune = 1; tune <= 3; ++tune) {
    const sound::TuneView v(sound::BuiltInTune(tune));
    std::vector<int> ticks;
    for (int ch = 0; ch < 4; ++ch) {
      int total = 0;
      for (int i = 0; i < v.Length(ch); ++i) {
        const TNoteEntry e = v.Entry(ch, i);
        // Only notes and rests take time, and the stored argument is one less than the ticks:
        // Note(55, 7) lasts 8. Commands add nothing to the total.
        if (e.Code < 0x80 || e.Code == sound::kCodeRest) {
          total += e.Arg + 1;
        } else if (e.Code == sound::kCodeInstrument) {
          EXPECT_LT(e.Arg, sound::kInstrumentCount);
        }
      }
      const TNoteEntry last = v.Entry(ch, v.Length(ch) - 1);
      EXPECT_TRUE(last.Code < 0x80 || last.Code == sound::kCodeRest) << "tune " << tune << " ch " << ch;
      ticks.push_back(total);
    }
    for (int ch = 1; ch < 4; ++ch) EXPECT_EQ(ticks[ch], ticks[0]) << "tune " << tune << " ch " << ch;
  }
}

TEST(BuiltInTunes, SpotEntries) {
  struct Case {
    int tune, ch, index;
    TNoteEntry entry;
  };
  // Indices count commands as well as notes, so the first note of tune 1 stands at 3. Entries 66
  // and 79 are the last of their channels.
  const Case cases[] = {
      {1, 0, 0, sound::Instrument(5)}, {1, 0, 1, sound::Transpose(24)},  {1, 0, 2, sound::Velocity(127)},
      {1, 0, 3, sound::Note(55, 7)},   {1, 0, 41, sound::Note(47, 23)},  {1, 0, 66, sound::Note(48, 15)},
      {1, 1, 2, sound::Rest(7)},       {1, 2, 22, sound::Note(59, 23)},  {2, 2, 2, sound::Transpose(24)},
      {2, 3, 18, sound::Note(52, 23)}, {3, 3, 0, sound::Instrument(39)}, {3, 0, 79, sound::Note(48, 23)},
  };
  for (const Case& c : cases) {
    const TNoteEntry got = sound::TuneView(sound::BuiltInTune(c.tune)).Entry(c.ch, c.index);
    EXPECT_EQ(got, c.entry) << "tune " << c.tune << " ch " << c.ch << " entry " << c.index;
  }
}

TEST(Instruments, GivenRecordsAndReservedBytes) {
  struct Case {
    int program;
    std::array<std::uint8_t, 11> bytes;
  };
  const Case cases[] = {
      {0, {0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04}},
      {2, {0x72, 0x62, 0x1C, 0x05, 0x51, 0x52, 0x03, 0x13, 0x00, 0x00, 0x0E}},
      {3, {0x11, 0x01, 0x8A, 0x40, 0xF1, 0xF1, 0x11, 0xB3, 0x00, 0x00, 0x06}},
      {5, {0x31, 0xA1, 0x1C, 0x80, 0x41, 0x92, 0x0B, 0x3B, 0x00, 0x00, 0x0E}},
      {10, {0xE1, 0x61, 0x27, 0x80, 0x53, 0x53, 0x8A, 0x57, 0x00, 0x00, 0x04}},
      {14, {0x22, 0xF2, 0x8F, 0x40, 0x41, 0x61, 0x03, 0x05, 0x02, 0x01, 0x02}},
      {29, {0x21, 0xA1, 0x1C, 0x8B, 0x63, 0x63, 0x13, 0x32, 0x00, 0x00, 0x0C}},
      {39, {0x41, 0x11, 0x8E, 0x00, 0x63, 0x31, 0x01, 0x74, 0x00, 0x00, 0x08}},
  };
  const std::span<const std::uint8_t> table = sound::ProgramInstruments();
  // Must hold before record() cuts its slices: a span does not check subspan's range.
  ASSERT_EQ(table.size(), sound::kInstrumentCount * 16);
  auto record = [&](std::size_t p) { return table.subspan(p * 16, 16); };
  for (const Case& c : cases) {
    EXPECT_TRUE(std::ranges::equal(c.bytes, record(c.program).first(11))) << "program " << c.program;
  }
  for (std::size_t p = 0; p < sound::kInstrumentCount; ++p) {
    // Bytes 3 and 5 belong to the carrier. Byte 3 keeps the output level in its low six bits,
    // where a larger number is quieter; byte 5 has the attack rate in its high half.
    const std::span<const std::uint8_t> r = record(p);
    EXPECT_TRUE(std::all_of(r.begin() + 11, r.end(), [](std::uint8_t b) { return b == 0; })) << p;
    // A carrier that can be heard (output level below the quietest), waves the chip has.
    EXPECT_LT(r[3] & 0x3F, 0x30) << p;
    EXPECT_LE(r[8], 3) << p;
    EXPECT_LE(r[9], 3) << p;
    EXPECT_LE(r[10], 0x0F) << p;
    EXPECT_NE(r[5] >> 4, 0) << "carrier attack 0 never sounds, program " << p;
  }
}

}  // namespace
