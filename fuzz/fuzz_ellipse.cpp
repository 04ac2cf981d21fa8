// Circle, Ellipse and FillEllipse at any centre with any radii.
#include "fuzz/screen_fuzz_support.h"
#include "screen/shapes.h"

// Input bytes set up the screen and drawing state first, then pick one of three shapes, its centre
// and its radii. CheckCommon judges the one call made. Circle uses rx alone, though ry is read
// regardless.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input in(data, size);
  fuzzing::ScreenCase sc(in);
  fuzzing::ScreenCase::RandomState(in);
  const std::uint8_t which = in.Byte() % 3;
  const std::int16_t x = in.Coordinate(320), y = in.Coordinate(200);
  const std::uint16_t rx = in.Word(), ry = in.Word();
  switch (which) {
    case 0:
      screen::Circle(x, y, rx);
      break;
    case 1:
      screen::Ellipse(x, y, rx, ry);
      break;
    default:
      screen::FillEllipse(x, y, rx, ry);
      break;
  }
  sc.CheckCommon();
  return 0;
}
