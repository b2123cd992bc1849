#include "textfile/file_work.h"

#include <errno.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <stdexcept>

#include "textfile/in_out_error.h"
#include "textfile/posix/host_error.h"

namespace textfile {

namespace {

WaitForFileWork wait_for_work = nullptr;

// How the work ended, as the process that did it left it in memory it
// shares with the program.
struct WorkOutcome {
  enum class Kind { kNotEnded, kDone, kInOutError, kOtherFailure };
  Kind kind = Kind::kNotEnded;
  int code = 0;
  char text[256] = {};
};

// The outcome's shared page, for as long as one run's work lasts.
class SharedOutcome {
 public:
  SharedOutcome()
      : page_(::mmap(nullptr, sizeof(WorkOutcome), PROT_READ | PROT_WRITE,
                     MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
    if (page_ != MAP_FAILED) new (page_) WorkOutcome;
  }
  ~SharedOutcome() {
    if (page_ != MAP_FAILED) ::munmap(page_, sizeof(WorkOutcome));
  }
  SharedOutcome(const SharedOutcome&) = delete;
  SharedOutcome& operator=(const SharedOutcome&) = delete;

  explicit operator bool() const { return page_ != MAP_FAILED; }
  WorkOutcome& operator*() const { return *static_cast<WorkOutcome*>(page_); }

 private:
  void* page_;
};

void Keep(WorkOutcome& outcome, const char* text) {
  outcome.kind = WorkOutcome::Kind::kOtherFailure;
  std::strncpy(outcome.text, text, sizeof outcome.text - 1);
}

// In the process that does the work. It keeps none of the program's open
// files: the X connection or the bus, held open by a process that a file
// system holds, would keep the program's windows on the screen after it
// ended. It ends with the program, which may end first.
[[noreturn]] void DoWorkHere(const std::function<void()>& work, WorkOutcome& outcome,
                             pid_t program) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != program) ::_exit(0);
  ::syscall(SYS_close_range, 3U, ~0U, 0U);
  try {
    work();
    outcome.kind = WorkOutcome::Kind::kDone;
  } catch (const EInOutError& failure) {
    outcome.kind = WorkOutcome::Kind::kInOutError;
    outcome.code = failure.ErrorCode;
  } catch (const std::exception& failure) {
    Keep(outcome, failure.what());
  } catch (...) {
    Keep(outcome, "");
  }
  ::_exit(0);
}

// Waits for the work's process to end, through the program's wait where
// the system gives a descriptor for it.
void AwaitEnd(pid_t worker) {
  const int done = static_cast<int>(::syscall(SYS_pidfd_open, worker, 0U));
  if (done != -1) {
    wait_for_work(done);
    ::close(done);
  }
  int status = 0;
  while (::waitpid(worker, &status, 0) == -1 && errno == EINTR) {
  }
}

void RaiseOutcome(const WorkOutcome& outcome) {
  switch (outcome.kind) {
    case WorkOutcome::Kind::kDone:
      return;
    case WorkOutcome::Kind::kInOutError:
      throw EInOutError(outcome.code);
    case WorkOutcome::Kind::kOtherFailure:
      throw std::runtime_error(outcome.text);
    case WorkOutcome::Kind::kNotEnded:
      break;
  }
  // The work's process was ended, by a signal, before it could tell how
  // the work went: a failure of the system.
  posix::RaiseHostError(EIO);
}

}  // namespace

void SetWaitForFileWork(WaitForFileWork wait) { wait_for_work = wait; }

void DoFileWork(const std::function<void()>& work) {
  // Nothing to answer meanwhile, or no process to spare: done in place.
  if (!wait_for_work) return work();
  SharedOutcome outcome;
  if (!outcome) return work();
  const pid_t program = ::getpid();
  const pid_t worker = ::fork();
  if (worker == -1) return work();
  if (worker == 0) DoWorkHere(work, *outcome, program);
  AwaitEnd(worker);
  RaiseOutcome(*outcome);
}

}  // namespace textfile
