/*
 * Runs a piece of work in a forked child and stops it when it takes too long or grows too much.
 * The child sends its report through a pipe and ends with an exit code; the parent drains the
 * pipe, watches the clock and the child's resident memory, and turns the way the child ended into
 * an Outcome. Changes the work makes to ordinary memory stay in the child, so only the report
 * comes back.
 */
#include "support/LimitedRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <fstream>
#include <stdexcept>

namespace {

// Differs from the 0 of a delivered report, so Run can tell a failed allocation from other
// endings.
constexpr int kOverMemoryCode = 3;

// When the process's entry can't be read the count stays 0, which never exceeds a limit.
std::size_t ResidentBytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A pipe may accept only part of the text, so the rest is offered again; any error but an
// interrupted call drops what remains.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Every exception is caught here: one that escaped would unwind into the child's copy of the
// caller's code.
[[noreturn]] void RunChild(const std::function<std::string()>& work, std::size_t addressLimit, int out) {
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer reserves terabytes of address space, so only a plain build can cap it; there a
  // huge allocation fails at once instead of waiting for the parent's next look.
  const rlimit limit{addressLimit, addressLimit};
  ::setrlimit(RLIMIT_AS, &limit);
#else
  (void)addressLimit;
#endif
  std::string report;
  int code = 0;
  try {
    report = work();
  } catch (const std::bad_alloc&) {
    report = "grew past the memory limit: an allocation failed";
    code = kOverMemoryCode;
  } catch (const std::exception& e) {
    // The code stays 0, so Run returns this text as a Reported outcome, not as Crashed.
    report = std::string("unexpected exception: ") + e.what();
  } catch (...) {
    report = "unexpected exception of an unknown type";
  }
  WriteAll(out, report);
  ::close(out);
  // _exit does not flush stdio, so output the work left buffered would be lost without this.
  std::fflush(nullptr);
  ::_exit(code);  // no exit handlers: they belong to the parent
}

// The cap counts all mapped memory, including what the child inherits, so Run adds the allowance
// to this figure instead of using it alone.
std::size_t AddressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::string Ended(int status) {
  if (WIFSIGNALED(status)) return std::string("ended by signal ") + ::strsignal(WTERMSIG(status));
  return "exited with code " + std::to_string(WEXITSTATUS(status)) + " before it reported";
}

}  // namespace

LimitedRun::Outcome LimitedRun::Run(const std::function<std::string()>& work, const Limits& limits) {
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("no pipe for a limited run");
  // Growth is measured from the parent's size before the fork: at 100 MiB resident with 50 MiB
  // extra, the child is stopped above 150 MiB.
  const std::size_t resident = ResidentBytes(::getpid());
  const std::size_t addressLimit = AddressSpaceBytes() + limits.extraMemoryBytes;
  // Text still buffered at the fork would exist in both processes and be printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no child for a limited run");
  if (child == 0) {
    ::close(pipe[0]);
    RunChild(work, addressLimit, pipe[1]);
  }
  ::close(pipe[1]);
  const auto start = std::chrono::steady_clock::now();
  std::string report;
  Outcome outcome{Ending::Reported, {}};
  bool stopped = false;
  int status = 0;
  for (;;) {
    pollfd ready{pipe[0], POLLIN, 0};
    // The 2 ms wait paces the loop. Reading while the child runs matters, because a report larger
    // than the pipe's buffer would otherwise block its writer until the time ran out.
    if (::poll(&ready, 1, 2) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
      if (n > 0) report.append(buffer, static_cast<std::size_t>(n));
    }
    // Checked before the limits, so a child that has already ended is not stopped for being late.
    if (::waitpid(child, &status, WNOHANG) == child) break;
    // After the kill the loop only drains and waits for the child to be reaped; the first verdict
    // stands.
    if (stopped) continue;
    if (std::chrono::steady_clock::now() - start > limits.time) {
      outcome = {Ending::TimedOut, "ran past " + std::to_string(limits.time.count()) + " ms"};
    } else if (const std::size_t now = ResidentBytes(child); now > resident + limits.extraMemoryBytes) {
      outcome = {Ending::OverMemory, "grew by " + std::to_string((now - resident) >> 20) + " MiB"};
    } else {
      continue;
    }
    ::kill(child, SIGKILL);
    stopped = true;
  }
  for (;;) {  // what the child wrote before it ended
    char buffer[4096];
    const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
    // Zero means no write end is open any more, which is why the parent closed its own copy after
    // the fork.
    if (n <= 0) break;
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe[0]);
  // The verdict outranks the exit status, which after the kill would otherwise read as a crash.
  if (stopped) return outcome;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {Ending::Reported, report};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kOverMemoryCode) return {Ending::OverMemory, report};
  return {Ending::Crashed, Ended(status)};
}
