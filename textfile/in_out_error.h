#pragma once

#include <stdexcept>

// The failure of a text-file operation: a numeric code and the message the
// user sees for it.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code);

  const int ErrorCode;
};
