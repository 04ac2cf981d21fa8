/*
 * Bookkeeping is kept apart from the bytes: free_ and used_ describe spans of a pretend address
 * space, while each block's bytes sit in a vector of their own. GetMem and FreeMem work on the
 * current machine's heap and turn failures into the hook's answer or a run-time error; HeapBlock
 * gives its block back by itself.
 */
#include "platform/heap.h"

#include <algorithm>

#include "platform/dos.h"
#include "platform/machine.h"

namespace platform {

Heap::Heap(std::size_t size) : size_(size & ~std::size_t{7}) {
  if (size_ > 0) free_.push_back({0, static_cast<std::uint32_t>(size_)});
}

// First fit from the lowest offset. A request of 13 takes a span of 16 but gets 13 bytes of
// storage.
std::uint8_t* Heap::Allocate(std::uint32_t size) {
  if (size == 0 || size > kMaxHeapBlock) return nullptr;
  const std::uint32_t need = Round(size);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->size < need) continue;
    const std::uint32_t at = it->offset;
    it->offset += need;
    it->size -= need;
    if (it->size == 0) free_.erase(it);
    used_.push_back({{at, need}, std::vector<std::uint8_t>(size)});
    // The pointer stays good when used_ grows or shrinks, because moving a vector keeps its
    // buffer.
    return used_.back().storage.data();
  }
  return nullptr;
}

bool Heap::Release(std::uint8_t* p, std::uint32_t size) {
  auto u = std::find_if(used_.begin(), used_.end(), [&](const Used& b) { return b.storage.data() == p; });
  if (u == used_.end() || u->storage.size() != size) return false;
  // Copied out first, as the erase below ends the life of the entry.
  const std::uint32_t at = u->span.offset;
  const std::uint32_t need = u->span.size;
  used_.erase(u);
  auto pos =
      std::lower_bound(free_.begin(), free_.end(), at, [](const Span& s, std::uint32_t o) { return s.offset < o; });
  // Freeing 16 bytes at 16 between free spans {0,16} and {32,8} first gives {16,24}, then {0,40}.
  // The following span is merged first so that pos remains valid for the second test.
  pos = free_.insert(pos, {at, need});
  // Merge with the neighbours.
  if (pos + 1 != free_.end() && pos->offset + pos->size == (pos + 1)->offset) {
    pos->size += (pos + 1)->size;
    free_.erase(pos + 1);
  }
  if (pos != free_.begin() && (pos - 1)->offset + (pos - 1)->size == pos->offset) {
    (pos - 1)->size += pos->size;
    free_.erase(pos);
  }
  return true;
}

std::uint32_t Heap::LargestFree() const {
  std::uint32_t best = 0;
  for (const Span& s : free_) best = std::max(best, s.size);
  return best;
}

std::uint32_t Heap::TotalFree() const {
  std::uint32_t total = 0;
  for (const Span& s : free_) total += s.size;
  return total;
}

bool Heap::Contains(const std::uint8_t* p) const {
  return p && std::any_of(used_.begin(), used_.end(), [&](const Used& b) {
           return p >= b.storage.data() && p < b.storage.data() + b.storage.size();
         });
}

std::uint8_t* GetMem(std::uint32_t size) {
  Machine& m = Machine::Current();
  while (true) {
    if (std::uint8_t* p = m.heap.Allocate(size)) return p;
    // With no hook the answer is 0, which ends in error 203. A hook should free something before
    // it answers 2, or the same request fails again.
    const int answer = m.rtl.heap_error ? m.rtl.heap_error(static_cast<std::uint16_t>(size)) : 0;
    if (answer == 1) return nullptr;
    if (answer != 2) RunError(203);
  }
}

void FreeMem(std::uint8_t* p, std::uint32_t size) {
  if (!p) return;
  if (!Machine::Current().heap.Release(p, size)) RunError(204);
}

std::uint32_t MaxAvail() { return Machine::Current().heap.LargestFree(); }
std::uint32_t MemAvail() { return Machine::Current().heap.TotalFree(); }
HeapErrorFunc GetHeapError() { return Machine::Current().rtl.heap_error; }
void SetHeapError(HeapErrorFunc f) { Machine::Current().rtl.heap_error = f; }

HeapBlock& HeapBlock::operator=(HeapBlock&& o) noexcept {
  if (this != &o) {
    Reset();
    data_ = o.data_;
    size_ = o.size_;
    o.data_ = nullptr;
    o.size_ = 0;
  }
  return *this;
}

void HeapBlock::Reset() {
  // A block may outlive its machine; then there is no heap left to give it back to.
  if (data_ && Machine::HasCurrent()) Machine::Current().heap.Release(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

HeapBlock HeapBlock::Adopt(std::uint8_t* p, std::uint32_t size) {
  HeapBlock b;
  b.data_ = p;
  b.size_ = p ? size : 0;
  return b;
}

// Gives up ownership without freeing. The size is forgotten too, so a caller that will need it for
// FreeMem reads Size() first.
std::uint8_t* HeapBlock::Release() {
  std::uint8_t* p = data_;
  data_ = nullptr;
  size_ = 0;
  return p;
}

}  // namespace platform
