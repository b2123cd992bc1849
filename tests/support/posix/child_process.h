#pragma once

#include <functional>

#include "tests/support/outcome.h"

namespace test_support {

// How many file descriptors this process has open.
int OpenDescriptorCount();

enum class Privileges { kAsIs, kUnprivileged };

// Runs `work` in a forked child and says how it ended. With kUnprivileged a
// child running as root first gives up root, so that file permissions bind
// it as they bind a user. The child also checks that `work` left no file
// descriptor open behind it; a leak is reported as a failure with code -1.
Outcome RunInChild(const std::function<void()>& work, Privileges privileges = Privileges::kAsIs);

}  // namespace test_support
