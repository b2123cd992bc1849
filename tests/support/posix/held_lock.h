#pragma once

#include <filesystem>

namespace test_support {

// A lock on a file, taken through a descriptor of its own, as another
// program holding the file open would take it. flock() locks belong to the
// open file, so this conflicts with the program's own locks even inside
// the same process.
class HeldLock {
 public:
  enum class Kind { kShared, kExclusive };

  HeldLock(const std::filesystem::path& path, Kind kind);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

}  // namespace test_support
