// Helpers for picture tests: a file system that counts open files and can fail
// closes, and builders of picture files.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "platform/machine.h"

namespace testing_support {

// Wraps a MemoryFileSystem so that a test can see files left open and make chosen closes fail. The
// handles it gives out keep a reference to it, so it must outlive them.
class CountingFileSystem final : public platform::FileSystem {
 public:
  // Tests put their files in here directly, which does not touch open_files.
  platform::MemoryFileSystem mem;
  // Looked up once, when a file is opened: a name added later does not affect handles that are
  // already open.
  std::set<std::string> failing_closes;  // upper case
  int open_files = 0;

  std::unique_ptr<platform::HostFile> Open(const std::string& name, platform::OpenMode mode, int& error) override {
    // A failed open leaves the count unchanged and passes on the error that mem set.
    auto inner = mem.Open(name, mode, error);
    if (!inner) return nullptr;
    return std::make_unique<Counted>(std::move(inner), *this, failing_closes.count(platform::UpperDosName(name)) > 0);
  }
  int Erase(const std::string& name) override { return mem.Erase(name); }
  int Replace(const std::string& from, const std::string& to) override { return mem.Replace(from, to); }

 private:
  class Counted final : public platform::HostFile {
   public:
    Counted(std::unique_ptr<platform::HostFile> inner, CountingFileSystem& fs, bool fail_close)
        : inner_(std::move(inner)), fs_(fs), fail_close_(fail_close) {
      ++fs_.open_files;
    }
    // A handle dropped without Close still lowers the count; closed_ keeps one that was closed
    // from lowering it twice.
    ~Counted() override {
      if (!closed_) --fs_.open_files;
    }
    int Read(void* buf, std::size_t count, std::size_t& got) override { return inner_->Read(buf, count, got); }
    int Write(const void* buf, std::size_t count, std::size_t& written) override {
      return inner_->Write(buf, count, written);
    }
    int Seek(std::uint64_t pos) override { return inner_->Seek(pos); }
    std::uint64_t Size() override { return inner_->Size(); }
    std::uint64_t Pos() override { return inner_->Pos(); }
    int Close() override {
      if (!closed_) --fs_.open_files;
      closed_ = true;
      // The inner file is closed even when a failure is to be reported, so a failing close still
      // releases the file and lowers the count.
      inner_->Close();
      return fail_close_ ? platform::kErrDiskWrite : 0;
    }

   private:
    std::unique_ptr<platform::HostFile> inner_;
    CountingFileSystem& fs_;
    bool fail_close_;
    bool closed_ = false;
  };
};

// A machine whose files are counted.
class PictureMachine {
 public:
  explicit PictureMachine(platform::MachineConfig cfg = {})
      : PictureMachine(std::make_unique<CountingFileSystem>(), std::move(cfg)) {}
  CountingFileSystem& fs() { return *fs_; }
  platform::Machine& machine() { return m_; }

 private:
  PictureMachine(std::unique_ptr<CountingFileSystem> fs, platform::MachineConfig cfg)
      : fs_(fs.get()), m_(std::move(cfg), std::move(fs)) {}
  // Must stay declared before m_: members are initialised in this order, and fs.get() has to run
  // before the pointer is moved into the machine.
  CountingFileSystem* fs_;
  platform::Machine m_;
};

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 240 becomes F0 00.
inline void AppendWord(Bytes& b, std::uint16_t w) {
  b.push_back(static_cast<std::uint8_t>(w & 0xFF));
  b.push_back(static_cast<std::uint8_t>(w >> 8));
}

inline Bytes Words(std::initializer_list<std::uint16_t> words) {
  Bytes b;
  for (std::uint16_t w : words) AppendWord(b, w);
  return b;
}

// Takes a by value, so the caller's bytes stay as they were unless moved in.
inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `count` bytes of value `v` packed as a literal of one and runs.
inline Bytes PackedFill(std::uint8_t v, std::size_t count) {
  Bytes b;
  if (count == 0) return b;
  b.push_back(1);
  b.push_back(v);
  std::size_t left = count - 1;
  while (left > 0) {
    // A run byte holds its length in the low seven bits, hence the limit of 127. For a count of
    // 300 the 299 bytes after the literal become runs of 127, 127 and 45, written FF FF AD.
    const std::size_t n = left < 127 ? left : 127;
    b.push_back(static_cast<std::uint8_t>(0x80 | n));
    left -= n;
  }
  return b;
}

// A type 240 file whose data unpacks to `count` bytes of `v`.
inline Bytes PackedScreenFile(std::size_t count, std::uint8_t v = 7) {
  const Bytes packed = PackedFill(v, count);
  // The size word counts packed bytes: 64000 bytes of one value pack into 506.
  return Cat(Words({240, static_cast<std::uint16_t>(packed.size())}), packed);
}

// A type 767 file of header W x H whose data unpacks to `count` bytes of `v`.
inline Bytes PackedImageFile(std::uint16_t w, std::uint16_t h, std::size_t count, std::uint8_t v = 9) {
  // Nothing ties count to w times h, so a test can build an image with too little or too much
  // data.
  const Bytes packed = PackedFill(v, count);
  return Cat(Words({767, w, h, static_cast<std::uint16_t>(packed.size())}), packed);
}

}  // namespace testing_support
