// The DOS program heap: first-fit blocks in 8-byte units, a largest-free-block
// query, and the run-time library's heap-error hook.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kMaxHeapBlock = 65520;

// The hook's answer: 0 run-time error 203, 1 give nil, 2 retry.
using HeapErrorFunc = int (*)(std::uint16_t size);

class Heap {
 public:
  explicit Heap(std::size_t size);
  std::uint8_t* Allocate(std::uint32_t size);  // nullptr when no block fits
  // False when (p, size) is not exactly a block handed out.
  bool Release(std::uint8_t* p, std::uint32_t size);
  std::uint32_t LargestFree() const;
  std::uint32_t TotalFree() const;
  std::size_t Size() const { return size_; }
  std::size_t BlocksInUse() const { return used_.size(); }
  bool Contains(const std::uint8_t* p) const;

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t size;
  };
  // A block in use: its place in the heap's address space, and storage of
  // exactly the size asked, so that a sanitizer sees any overrun.
  struct Used {
    Span span;
    std::vector<std::uint8_t> storage;
  };
  static std::uint32_t Round(std::uint32_t n) { return (n + 7u) & ~7u; }
  std::size_t size_;
  std::vector<Span> free_;  // sorted by offset, merged
  std::vector<Used> used_;
};

// GetMem through the hook: nil (when the hook says so) or run-time error 203.
std::uint8_t* GetMem(std::uint32_t size);
// FreeMem: a block freed with another size than it was taken with is run-time error 204.
void FreeMem(std::uint8_t* p, std::uint32_t size);
std::uint32_t MaxAvail();
std::uint32_t MemAvail();
HeapErrorFunc GetHeapError();
void SetHeapError(HeapErrorFunc f);

// A heap block owned for a scope.
class HeapBlock {
 public:
  HeapBlock() = default;
  explicit HeapBlock(std::uint32_t size) : data_(GetMem(size)), size_(data_ ? size : 0) {}
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  HeapBlock(HeapBlock&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
  }
  HeapBlock& operator=(HeapBlock&& o) noexcept;
  ~HeapBlock() { Reset(); }
  void Reset();
  std::uint8_t* Data() const { return data_; }
  std::uint32_t Size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }
  // Takes a block from GetMem; hands it back with Release.
  static HeapBlock Adopt(std::uint8_t* p, std::uint32_t size);
  std::uint8_t* Release();

 private:
  std::uint8_t* data_ = nullptr;
  std::uint32_t size_ = 0;
};

}  // namespace platform
