#pragma once

#include <functional>

// The root of everything a window shows; an event names its Sender as one.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event with no details but who sent it, such as a click.
using TNotifyEvent = std::function<void(TObject* Sender)>;
