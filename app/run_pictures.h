// Four-colour line pictures stored as horizontal runs (tmN.dat).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace app {

enum class RunPicModes { kLesson, kQuiz };
extern RunPicModes RunPicMode;
// The number of the picture, as typed: "tm" + RunPicNumber + ".dat".
extern std::string RunPicNumber;
// The colour of the last drawing run; kept from run to run.
extern std::uint16_t RunColour;

inline constexpr std::size_t kRunBufferSize = 10000;
inline constexpr std::uint16_t kRunRecordSize = 128;

// Reads tm<RunPicNumber>.dat whole and draws it.
void ShowRunPicture();
// RunPicNumber := number, then ShowRunPicture.
void ShowRunPicture(const std::string& number);
// Decodes `data` (whole records) with the width rule of RunPicNumber.
void DrawRunPicture(std::span<const std::uint8_t> data);

}  // namespace app
