#include "textfile/file_work.h"

namespace textfile {

// Windows offers to end a program whose window stopped answering, whatever
// holds it, so the work is done in place.
void SetWaitForFileWork(WaitForFileWork /*wait*/) {}

void DoFileWork(const std::function<void()>& work) { work(); }

}  // namespace textfile
