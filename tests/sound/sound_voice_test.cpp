/*
 * Runs the card detection, speech and tune start-up on a simulated machine and checks what they
 * leave behind: the shared globals such as SbBase, VoiceReady and MusicFm, the interrupt vectors,
 * the chip registers and the timer divisor. Each case calls Start for a machine of its own. Speech
 * needs InitSoundCard and then InitVoice before PlayVoice, and tunes add InitMusic before and
 * StopTune and DoneMusic after. Durations are read from the machine's clock, so the limits are
 * simulated time and do not depend on the computer running the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/sound_card.h"
#include "sound/card_check.h"
#include "sound/fm_component.h"
#include "sound/music.h"
#include "sound/music_device.h"
#include "sound/sound_paths.h"
#include "sound/sound_state.h"
#include "sound/voice.h"
#include "tests/sound_fixture.h"
#include "tests/voc_builder.h"

namespace {

using testing_support::SoundTest;
using testing_support::VocBuilder;
using testing_support::WithCard;
using testing_support::WithoutCard;
using Bytes = VocBuilder::Bytes;

class Blaster : public SoundTest {};

TEST_F(Blaster, EnvironmentGivesPortAndLine) {
  struct Case {
    const char* env;
    std::uint16_t base;
    std::uint16_t irq;
  } cases[] = {
      {"A220 I5 D1 T3", 0x220, 5}, {"A280 I10", 0x220, 1},  // 8 is not a port digit; only the first digit of the line
      {"a240 I3", 0x220, 3},                                // lower case is not the letter
      {"A240", 0x240, 7},          {"I2 A260", 0x260, 2},  {"   A250    I3  ", 0x250, 3}, {"A210 i5", 0x210, 7},
      {"A23 I5", 0x220, 5},        {"A2", 0x220, 7},       {"A230 IX", 0x230, 7},         {"A230 I", 0x230, 7},
      {"D1 H5 T6", 0x220, 7},      {"", 0x220, 7},
  };
  for (const Case& c : cases) {
    platform::MachineConfig cfg;
    cfg.environment["BLASTER"] = c.env;
    Start(cfg);
    sound::SbBase = 0x260;  // ParseBlaster starts from the default port
    sound::ParseBlaster();
    EXPECT_EQ(sound::SbBase, c.base) << '"' << c.env << '"';
    EXPECT_EQ(sound::SbIrq, c.irq) << '"' << c.env << '"';
  }
}

class MusicDevice : public SoundTest {};

// SbBase and MusicFm are settled separately: /S still finds the card at 0x240 but sends tunes to
// the speaker, and a search without a card ends with 0x210 in SbBase. /B250 is obeyed even where
// no card answers, while a port it does not take, such as 270, falls back to the search.
TEST_F(MusicDevice, FirstParameterChoosesPortAndDevice) {
  struct Case {
    std::vector<std::string> args;
    bool card;
    std::uint16_t card_port;
    std::uint16_t base;
    bool fm;
  } cases[] = {
      {{"/b250"}, true, 0x250, 0x250, true},
      {{"/B250"}, true, 0x220, 0x250, false},  // fixed port, no scan
      {{"/B270"}, true, 0x220, 0x220, true},
      {{"/B"}, true, 0x220, 0x220, true},
      {{"/B2X0"}, true, 0x220, 0x220, true},
      {{"/B2501"}, true, 0x250, 0x250, true},
      {{"/B210"}, true, 0x210, 0x210, true},
      {{"/S"}, true, 0x240, 0x240, false},
      {{"/s"}, true, 0x240, 0x240, false},
      {{"/SX"}, true, 0x240, 0x240, true},  // not the switch: the whole parameter must match
      {{"x", "/S"}, true, 0x230, 0x230, true},
      {{}, true, 0x230, 0x230, true},
      {{}, false, 0, 0x210, false},
  };
  for (const Case& c : cases) {
    platform::MachineConfig cfg = c.card ? WithCard(c.card_port) : WithoutCard();
    cfg.args = c.args;
    Start(cfg);
    sound::DetectMusicDevice();
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(sound::SbBase, c.base) << what;
    EXPECT_EQ(sound::MusicFm, c.fm) << what;
    EXPECT_EQ(sound::TunePath(true), c.fm ? sound::SoundPath::kFmChip : sound::SoundPath::kSpeakerTone) << what;
  }
}

TEST_F(MusicDevice, SpeakerSwitchLeavesSpeechOnTheCard) {
  platform::MachineConfig cfg = WithCard(0x220);
  cfg.args = {"/S"};
  Start(cfg);
  sound::InitSoundCard();
  sound::InitVoice();
  // Run after InitVoice, this may turn off MusicFm only; the flags set for speech have to survive
  // it.
  sound::DetectMusicDevice();
  EXPECT_TRUE(sound::VoiceReady);
  EXPECT_TRUE(sound::VoiceFm);
  EXPECT_FALSE(sound::MusicFm);
  EXPECT_EQ(sound::FeedbackPath(true), sound::SoundPath::kCardVoice);
  EXPECT_EQ(sound::FeedbackFile(sound::SoundPath::kCardVoice, false), "taut.voc");
}

// At about 12 ms a check the 65 further checks reach some 780 ms, so a chip ready at 500 ms is
// found and one at 900 ms is missed.
TEST_F(MusicDevice, ALateFmChipIsFoundWithinItsChecks) {
  struct Case {
    std::uint64_t delay_ms;
    bool found;
  } cases[] = {{0, true}, {120, true}, {500, true}, {900, false}};
  for (const Case& c : cases) {
    platform::Machine& m = Start(WithCard(0x220, 7, c.delay_ms));
    const std::uint64_t t0 = m.clock.Nanos();
    sound::DetectMusicDevice();
    const double ms = double(m.clock.Nanos() - t0) / 1e6;
    EXPECT_EQ(sound::MusicFm, c.found) << c.delay_ms;
    if (c.found) {
      // Checks come 10 ms apart until the chip answers.
      EXPECT_GE(ms, double(c.delay_ms)) << c.delay_ms;
      // One check costs about 12 ms with its wait; the first scan about as much.
      EXPECT_LT(ms, double(c.delay_ms) + 25.0) << c.delay_ms;
    } else {
      EXPECT_GE(ms, 650.0);  // all 65 further checks made
    }
  }
}

class Voice : public SoundTest {};

// Global because an interrupt handler is a plain function with nothing to carry a counter; set it
// to 0 before counting.
int g_ticks = 0;
void CountTick() { ++g_ticks; }

TEST_F(Voice, StartWithACardMakesSpeechAndFmReady) {
  platform::Machine& m = Start(WithCard(0x220, 5));
  platform::SetIntVec(platform::kVecUserTick, CountTick);
  // Sets timer channel 0 to divisor 0x8000, low byte first, so that the 65536 checked below has to
  // come from the start-up code.
  platform::OutPort(0x43, 0x36);
  platform::OutPort(0x40, 0x00);
  platform::OutPort(0x40, 0x80);
  sound::InitSoundCard();
  sound::InitVoice();
  EXPECT_EQ(sound::CardFlags, sound::kCardDsp | sound::kCardFm);
  EXPECT_EQ(sound::SbIrq, 5);
  EXPECT_TRUE(sound::VoiceReady);
  EXPECT_TRUE(sound::VoiceFm);
  EXPECT_EQ(platform::GetExitProc(), &sound::VoiceExit);
  EXPECT_EQ(m.pit.ch[0].divisor, 65536u);
  EXPECT_NE(platform::GetIntVec(platform::kVecUserTick), &CountTick);
  EXPECT_FALSE(m.sound_card->dsp.SpeakerOn());
  // The pass-through handler still calls the one found at start.
  g_ticks = 0;
  // Ten periods must give ten calls: a handler that failed to pass ticks on would give 0, one that
  // passed them twice 20.
  m.Advance(10 * m.pit.TickPeriodNs());
  EXPECT_EQ(g_ticks, 10);
  // The FM chip holds the program's instruments: melodic mode, wave select on.
  EXPECT_EQ(m.sound_card->fm.Register(0xBD), 0);
  EXPECT_EQ(m.sound_card->fm.Register(0x01), 0x20);
}

TEST_F(Voice, TheCardAnswersInFullAfterTheVoiceStart) {
  // The voice component's own reset has been answered; a later check must not
  // take that old answer for its own (the tunes check the card again).
  for (int round = 0; round < 3; ++round) {
    Start(WithCard(0x220, 7));
    sound::InitSoundCard();
    sound::InitVoice();
    ASSERT_TRUE(sound::VoiceReady);
    for (int i = 0; i <= round; ++i) EXPECT_EQ(sound::CheckCard(), sound::kCardDsp | sound::kCardFm) << round;
    EXPECT_EQ(sound::ScanPorts(), sound::kCardDsp | sound::kCardFm) << round;
  }
}

TEST_F(Voice, StartWithoutACardLeavesEverythingOff) {
  struct Case {
    const char* what;
    platform::MachineConfig cfg;
  } cases[] = {{"no card", WithoutCard()}, {"card at a port not looked at", WithCard(0x280)}};
  for (Case& c : cases) {
    platform::Machine& m = Start(c.cfg);
    sound::InitSoundCard();
    const std::uint64_t t0 = m.clock.Nanos();
    sound::InitVoice();
    EXPECT_EQ(sound::CardFlags, 0) << c.what;
    EXPECT_FALSE(sound::VoiceReady) << c.what;
    EXPECT_FALSE(sound::VoiceFm) << c.what;
    // The exit procedure is set whether or not a card is found, so it runs on machines without one
    // too.
    EXPECT_EQ(platform::GetExitProc(), &sound::VoiceExit) << c.what;
    EXPECT_LT(m.clock.Nanos() - t0, 100000000u) << c.what;  // no FM retries without a card
    EXPECT_EQ(sound::FeedbackPath(true), sound::SoundPath::kSpeakerSample) << c.what;
    EXPECT_EQ(sound::FeedbackFile(sound::FeedbackPath(true), true), "vt4.pcd") << c.what;
    // The data is well formed, so the refusal comes from the missing card.
    EXPECT_FALSE(sound::PlayVoice(VocBuilder::Concat({VocBuilder::Header(), VocBuilder::Terminator()})));
  }
}

TEST_F(Voice, BlasterLineIsReplacedByTheScannedOne) {
  platform::MachineConfig cfg = WithCard(0x240, 3);
  cfg.environment["BLASTER"] = "A240 I5 D1 T3";
  Start(cfg);
  sound::InitSoundCard();
  sound::InitVoice();
  EXPECT_EQ(sound::SbBase, 0x240);
  EXPECT_EQ(sound::SbIrq, 3);
  EXPECT_TRUE(sound::VoiceReady);
}

// A file whose blocks start where byte 20 says, after junk that is no block.
Bytes FileWithOffset(std::uint16_t offset, const Bytes& samples) {
  return VocBuilder::Concat({VocBuilder::Header(offset), VocBuilder::Sound(156, samples), VocBuilder::Terminator()});
}

TEST_F(Voice, PlayVoiceStartsAtTheOffsetWordAndWaitsForTheEnd) {
  struct Case {
    std::uint16_t offset;
    std::size_t samples;
  } cases[] = {{26, 2000}, {40, 2000}, {300, 5}, {26, 70000}};
  // 40 puts junk between header and blocks; 300 needs the offset's high byte as well (0x012C).
  // 70000 samples exceed the 65536 bytes one DMA transfer can carry, so playing goes on across a
  // second one.
  for (const Case& c : cases) {
    platform::Machine& m = Start(WithCard());
    sound::InitSoundCard();
    sound::InitVoice();
    ASSERT_TRUE(sound::VoiceReady);
    const Bytes file = FileWithOffset(c.offset, VocBuilder::Sine(500, 10000, c.samples));
    const std::uint64_t t0 = m.clock.Nanos();
    EXPECT_TRUE(sound::PlayVoice(file)) << c.offset;
    // PlayVoice returns after the last sample, so the time it took measures the playing: 2000
    // samples last 200 ms.
    const std::uint64_t took = m.clock.Nanos() - t0;
    EXPECT_EQ(sound::VoiceStatus, 0);
    // 100 us a sample at time constant 156, plus the calls' own port time.
    EXPECT_GE(took, c.samples * 100000u) << c.offset;
    EXPECT_LT(took, c.samples * 100000u + 3000000u) << c.offset;
    EXPECT_FALSE(m.sound_card->dsp.SpeakerOn());
  }
}

TEST_F(Voice, TheProgramsHandlersEndTheirInterrupts) {
  // The line probe, the card's interrupt between two transfers and at the
  // end, and the ticks of a tune: each leaves no line in service.
  for (const bool fm : {true, false}) {
    platform::MachineConfig cfg = WithCard(0x220, 5);
    if (!fm) cfg.args = {"/S"};
    cfg.max_time_ns = 20'000'000'000;  // a line left blocked ends the wait here
    platform::Machine& m = Start(cfg);
    sound::InitSoundCard();
    sound::InitVoice();
    // InitVoice has probed for the line by now; an interrupt it had not ended would still be in
    // service and hold back lines of equal or lower priority.
    EXPECT_EQ(m.pic.InService(), 0) << fm;
    ASSERT_TRUE(sound::PlayVoice(FileWithOffset(26, VocBuilder::Sine(500, 10000, 70000))));
    EXPECT_EQ(m.pic.InService(), 0) << fm;
    sound::InitMusic();
    sound::PlayTune1();
    const std::uint32_t ticks = m.bios.tick_count;
    m.Advance(1'000'000'000);
    // A tune at tempo 2.0 sets divisor 32767, about 36 ticks a second. More than 30 shows both
    // that the ticks keep coming and that they run faster than the usual 18.2.
    EXPECT_GT(m.bios.tick_count - ticks, 30u) << fm;
    sound::StopTune();
    sound::DoneMusic();
    EXPECT_EQ(m.pic.InService(), 0) << fm;
    // The card's line still comes through.
    EXPECT_TRUE(sound::PlayVoice(FileWithOffset(26, VocBuilder::Sine(500, 10000, 100))));
    EXPECT_EQ(sound::VoiceStatus, 0) << fm;
  }
}

Bytes Blk(std::uint8_t type, const Bytes& body) {
  Bytes out;
  VocBuilder::Block(out, type, body);
  return out;
}

TEST_F(Voice, PlayVoiceFollowsSilenceRatesAndRepeats) {
  const Bytes tenth = VocBuilder::Sound(156, VocBuilder::Sine(500, 10000, 1000));  // 100 ms
  struct Case {
    const char* what;
    Bytes blocks;
    // 0x01F3 is 499, one less than the 500 samples of silence, and constant 56 means 200 us each:
    // 100 ms. A repeat word counts extra plays, so 2 makes 300 ms of the 100 ms block. 0x4E20 is
    // 20000 Hz, 50 us for each of 2000 samples.
    double ms;
  } cases[] = {
      {"one block", tenth, 100},
      {"silence of 500 samples at 200 us", Blk(3, {0xF3, 0x01, 56}), 100},
      {"sound then continuation", VocBuilder::Concat({tenth, Blk(2, Bytes(500, 0x90))}), 150},
      {"repeated twice more", VocBuilder::Concat({Blk(6, {2, 0}), tenth, Blk(7, {})}), 300},
      {"repeat of none more", VocBuilder::Concat({Blk(6, {0, 0}), tenth, Blk(7, {}), tenth}), 200},
      {"rate from an extended block",
       VocBuilder::Concat({Blk(8, {0x00, 0x9C, 0, 0}), VocBuilder::Sound(0, Bytes(1000, 0x80))}), 100},
      {"new format at 20 kHz",
       Blk(9, VocBuilder::Concat({{0x20, 0x4E, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0}, Bytes(2000, 0x70)})), 100},
      {"markers and text only", VocBuilder::Concat({Blk(4, {1, 0}), Blk(5, {'a', 0})}), 0},
  };
  for (const Case& c : cases) {
    platform::Machine& m = Start(WithCard());
    sound::InitSoundCard();
    sound::InitVoice();
    const Bytes file = VocBuilder::Concat({VocBuilder::Header(), c.blocks, VocBuilder::Terminator()});
    const std::uint64_t t0 = m.clock.Nanos();
    EXPECT_TRUE(sound::PlayVoice(file)) << c.what;
    EXPECT_NEAR(double(m.clock.Nanos() - t0) / 1e6, c.ms, 1.5) << c.what;
    EXPECT_EQ(sound::VoiceStatus, 0) << c.what;
  }
}

TEST_F(Voice, PlayVoiceRefusesWhatItCannotPlay) {
  Bytes junk_first = FileWithOffset(40, VocBuilder::Sine(500, 10000, 100));
  // Changes only the low byte of the offset word, from 40 to 26, the first of 14 junk bytes.
  junk_first[20] = 26;  // now the blocks start in the junk
  Bytes cut = FileWithOffset(26, VocBuilder::Sine(500, 10000, 100));
  // Takes the terminator and the last 29 samples, so the sound block promises more than is there.
  cut.resize(cut.size() - 30);
  Bytes unknown = VocBuilder::Header();
  VocBuilder::Block(unknown, 0x33, {1, 2, 3});
  unknown.push_back(0);
  Bytes past_end = VocBuilder::Header(26);
  past_end[20] = 0xFF;
  past_end[21] = 0x7F;
  struct Case {
    const char* what;
    Bytes data;
  } cases[] = {{"offset into junk", junk_first},     {"cut short", cut},
               {"unknown block", unknown},           {"offset past the end", past_end},
               {"too short for the offset", {1, 2}}, {"empty", {}}};
  for (const Case& c : cases) {
    platform::Machine& m = Start(WithCard());
    sound::InitSoundCard();
    sound::InitVoice();
    const std::uint64_t t0 = m.clock.Nanos();
    EXPECT_FALSE(sound::PlayVoice(c.data)) << c.what;
    // 2 ms is too short to play even the 100 samples, 10 ms, so the refusal comes before a sound
    // is played.
    EXPECT_LT(m.clock.Nanos() - t0, 2000000u) << c.what;
    EXPECT_EQ(sound::VoiceStatus, 0) << c.what;
  }
  EXPECT_FALSE(sound::PlayVoice({}));
}

TEST_F(Voice, ResetSoundTimerSilencesAndRestoresTheRate) {
  for (bool card : {true, false}) {
    platform::Machine& m = Start(card ? WithCard() : WithoutCard());
    sound::InitSoundCard();
    sound::InitVoice();
    // Bits 0 and 1 switch the speaker on as for a tone, and the three writes after it set divisor
    // 0x7FFF, a rate ResetSoundTimer has to undo.
    platform::OutPort(0x61, 0x03);
    platform::OutPort(0x43, 0x36);
    platform::OutPort(0x40, 0xFF);
    platform::OutPort(0x40, 0x7F);
    if (card) sound::FmNoteOn(0, 60, 100);
    sound::ResetSoundTimer();
    EXPECT_EQ(m.pit.ch[0].divisor, 65536u);
    // The speaker is turned off only when there is no FM chip.
    EXPECT_EQ(m.speaker.value & 3, card ? 3 : 0);
  }
}

void ProgramWith(void (*end)()) {
  sound::InitSoundCard();
  sound::InitVoice();
  end();
}

TEST_F(Voice, VoiceExitKeepsTheExitCodeAndTheRuntimeError) {
  struct Case {
    const char* what;
    void (*main)();
    int code;
    int error;
  } cases[] = {
      {"normal end", [] { ProgramWith([] {}); }, 0, 0},
      {"failed end", [] { ProgramWith([] { platform::Halt(1); }); }, 1, 0},
      {"run-time error", [] { ProgramWith([] { platform::RunError(204); }); }, 204, 204},
  };
  for (const Case& c : cases) {
    platform::Machine& m = Start(WithCard());
    platform::InterruptHandler tick_at_start = platform::GetIntVec(platform::kVecUserTick);
    EXPECT_EQ(platform::RunProgram(c.main), c.code) << c.what;
    // Halt sets the exit code alone and RunError both, so VoiceExit must not disturb either on its
    // way through.
    EXPECT_EQ(platform::GetErrorCode(), c.error) << c.what;
    EXPECT_EQ(platform::GetIntVec(platform::kVecUserTick), tick_at_start) << c.what;
    EXPECT_EQ(platform::GetIntVec(0x0F), nullptr) << c.what;  // the component's line given back
    // Bit 0x20 of register 0xB0 is the key-on bit: a note still held would sound on after the
    // program.
    EXPECT_EQ(m.sound_card->fm.Register(0xB0) & 0x20, 0) << c.what;
  }
}

TEST_F(Voice, VoiceExitRestoresTheStartTickEvenWithATuneHooked) {
  Start(WithCard());
  platform::SetIntVec(platform::kVecUserTick, CountTick);
  sound::InitSoundCard();
  sound::InitVoice();
  // Stands in for the handler a tune would hook. VoiceExit must put back the one InitVoice saved,
  // CountTick, not whatever it finds now.
  platform::SetIntVec(platform::kVecUserTick, [] {});
  sound::FmNoteOn(1, 64, 127);
  sound::VoiceExit();
  EXPECT_EQ(platform::GetIntVec(platform::kVecUserTick), &CountTick);
  EXPECT_EQ(platform::Machine::Current().sound_card->fm.Register(0xB0) & 0x20, 0);
}

// A tune ends abnormally: the program stops while it plays.
void StopDuringATune() {
  sound::InitSoundCard();
  sound::InitVoice();
  sound::InitMusic();
  sound::PlayTune2();
  // Long enough for three of the tune's ticks at about 27 ms each. StopTune and DoneMusic are not
  // called, which leaves the clean-up to the exit procedure.
  platform::Machine::Current().Advance(100'000'000);
  platform::Halt(1);
}

TEST_F(Voice, VoiceExitPutsTheTimerBackAfterATuneEndsAbnormally) {
  struct Case {
    const char* what;
    platform::MachineConfig cfg;
    std::vector<std::string> args;
  } cases[] = {{"no card: the speaker", WithoutCard(), {}},
               {"the card, tunes on the speaker", WithCard(), {"/S"}},
               {"the card's FM chip", WithCard(), {}}};
  for (Case& c : cases) {
    c.cfg.args = c.args;
    platform::Machine& m = Start(c.cfg);
    ASSERT_EQ(platform::RunProgram(StopDuringATune), 1) << c.what;
    // At the tune's divisor of 32767 the system clock would go on at twice its speed.
    EXPECT_EQ(m.pit.ch[0].divisor, 65536u) << c.what;
  }
}

}  // namespace

// Whether anyone listens and whether a silent chip rests changes nothing the
// program sees: the same chips are found, after the same time.
TEST_F(MusicDevice, DetectionDoesNotHangOnTheSoundBeingComputed) {
  for (const std::uint64_t delay_ms : {0, 120, 500, 900}) {
    // The first of the four combinations becomes the reference for its delay; the others must
    // match it in both result and time.
    std::optional<std::pair<bool, std::uint64_t>> first;
    for (const bool listening : {true, false}) {
      for (const bool rests : {true, false}) {
        platform::MachineConfig cfg = WithCard(0x220, 7, delay_ms);
        cfg.sound_card.fm_rests = rests;
        platform::Machine& m = Start(cfg);
        m.audio.SetListening(listening);
        const std::uint64_t t0 = m.clock.Nanos();
        sound::DetectMusicDevice();
        const std::pair<bool, std::uint64_t> seen{sound::MusicFm, m.clock.Nanos() - t0};
        if (!first) first = seen;
        // Compared to the nanosecond: resting or unheard sound must not change the simulated time
        // that detection takes.
        EXPECT_EQ(seen, *first) << delay_ms << " ms, listening " << listening << ", rests " << rests;
      }
    }
  }
}
