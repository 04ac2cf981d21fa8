// The data folder's overlay on any sequence of file operations: each input
// byte pair is an operation on one of four names. The data below is never
// changed; what is read is what was last written or, for a name never
// written, the data's own file.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/filesystem.h"
#include "platform/overlay_filesystem.h"

namespace {

const char* const kNames[] = {"set.dat", "korib.dat", "tm1.dat", "new.dat"};

std::optional<std::vector<std::uint8_t>> ReadAll(platform::FileSystem& fs, const std::string& name) {
  int err = 0;
  auto f = fs.Open(name, platform::OpenMode::kRead, err);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f->Size()));
  std::size_t got = 0;
  fuzzing::Check(f->Read(bytes.data(), bytes.size(), got) == 0 && got == bytes.size());
  f->Close();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto lower = std::make_unique<platform::MemoryFileSystem>();
  auto upper = std::make_unique<platform::MemoryFileSystem>();
  lower->Put("set.dat", {'1', '1', '1', '1', '\r', '\n'});
  lower->Put("korib.dat", std::vector<std::uint8_t>(52, 'k'));
  lower->Put("tm1.dat", std::vector<std::uint8_t>(128, 0x41));
  const auto shipped = lower->files;
  platform::MemoryFileSystem* data_files = lower.get();
  platform::OverlayFileSystem fs(std::move(lower), std::move(upper));
  // What each name should read as: unset, the data's file; nullopt, missing.
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> expected;
  auto expect = [&](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
    if (const auto it = expected.find(name); it != expected.end()) return it->second;
    if (const auto* bytes = data_files->Get(name)) return *bytes;
    return std::nullopt;
  };
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::string name = kNames[data[i] & 3];
    const std::string other = kNames[(data[i] >> 2) & 3];
    const std::uint8_t arg = data[i + 1];
    int err = 0;
    switch ((data[i] >> 4) % 5) {
      case 0: {  // a whole new file
        auto f = fs.Open(name, platform::OpenMode::kCreate, err);
        fuzzing::Check(f != nullptr);
        const std::vector<std::uint8_t> bytes(arg % 40, arg);
        std::size_t written = 0;
        fuzzing::Check(f->Write(bytes.data(), bytes.size(), written) == 0 && written == bytes.size());
        f->Close();
        expected[name] = bytes;
        break;
      }
      case 1: {  // a change in place: copied up first
        auto f = fs.Open(name, platform::OpenMode::kReadWrite, err);
        const auto before = expect(name);
        fuzzing::Check((f != nullptr) == before.has_value());
        if (!f) break;
        auto bytes = *before;
        const std::size_t at = arg % (bytes.size() + 1);
        fuzzing::Check(f->Seek(at) == 0);
        std::size_t written = 0;
        fuzzing::Check(f->Write(&arg, 1, written) == 0 && written == 1);
        f->Close();
        if (at == bytes.size()) bytes.push_back(arg);
        bytes[at] = arg;
        expected[name] = bytes;
        break;
      }
      case 2:  // the user's copy removed: the data's shows again
        fs.Erase(name);
        expected.erase(name);
        break;
      case 3: {  // one put in the place of another
        const bool from_upper = expected.count(name) > 0 && expected[name].has_value();
        const int r = fs.Replace(name, other);
        fuzzing::Check((r == 0) == from_upper || name == other);
        if (r == 0 && name != other) {
          expected[other] = expected[name];
          expected.erase(name);
        }
        break;
      }
      default:  // read back
        fuzzing::Check(ReadAll(fs, name) == expect(name));
        break;
    }
    fuzzing::Check(data_files->files == shipped);
  }
  for (const char* name : kNames) fuzzing::Check(ReadAll(fs, name) == expect(name));
  return 0;
}
