/*
 * Plays a scene on a fresh machine with the program's own drawing calls, then reads the video
 * memory back as an image. The drawing calls and the current palette work on state outside this
 * function, so the machine and the resets come before the first item. Items paint over earlier
 * ones, so their order matters.
 */
#include "tools/picc/preview.h"

#include <memory>
#include <vector>

#include "pictures/picture.h"
#include "pictures/std_palette.h"
#include "platform/machine.h"
#include "screen/vga_draw.h"

namespace tools {

RgbImage RenderScene(const Scene& s, const std::string& data_dir, int scale) {
  platform::Machine m(platform::MachineConfig{}, std::make_unique<platform::DirectoryFileSystem>(data_dir));
  screen::ResetDrawState();
  pictures::InitPictures();
  pictures::MakeStdPalette();
  auto word = [](int v) { return static_cast<std::int16_t>(v); };
  for (const SceneItem& item : s.items) {
    switch (item.type) {
      case SceneItem::Type::kPicture:
        pictures::ShowPicture(item.name, word(item.at.x), word(item.at.y));
        break;
      case SceneItem::Type::kBar:
        screen::SetFillStyle(1, static_cast<std::uint8_t>(item.colour));
        screen::Bar(word(item.x1), word(item.y1), word(item.x2), word(item.y2));
        break;
      case SceneItem::Type::kRect:
        screen::SetColor(static_cast<std::uint8_t>(item.colour));
        screen::Rectangle(word(item.x1), word(item.y1), word(item.x2), word(item.y2));
        break;
      // Copies what the items before it have drawn, so it must come after them in the scene.
      case SceneItem::Type::kCopy: {
        std::vector<std::uint8_t> block(screen::ImageSize(word(item.x1), word(item.y1), word(item.x2), word(item.y2)));
        screen::GetImage(word(item.x1), word(item.y1), word(item.x2), word(item.y2), block);
        screen::PutImage(word(item.at.x), word(item.at.y), block, screen::CopyPut);
        break;
      }
    }
  }
  // The first 64000 bytes are the 320 x 200 screen, one palette index per pixel. The palette is
  // read only now, so its last state colours the whole screen.
  IndexedImage screen_img{320, 200, std::vector<std::uint8_t>(m.vga.memory.begin(), m.vga.memory.begin() + 64000)};
  return Show(screen_img, pictures::CurPalette, scale);
}

}  // namespace tools
