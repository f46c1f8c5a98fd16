#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind : std::uint8_t { None, EndOfFrame, PhysicsStep, ScaledSeconds, RealSeconds, Until };

// A timed routine: a coroutine owned by the script that started it. It waits with `co_await` on
// one of EndOfFrame(), NextPhysicsStep(), Seconds(t), RealSeconds(t) or Until(condition).
// The engine destroys its frame only while it is suspended, so stopping it from inside is safe.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    float elapsed = 0.0f;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies one started routine for StopRoutine; stays safe to use after the routine ended.
struct RoutineHandle {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

namespace detail {
std::int64_t CurrentFrameForWaits();

struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0.0f;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.seconds = seconds;
    p.elapsed = 0.0f;
    p.waitFrame = CurrentFrameForWaits();
    p.condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the end of the frame (the frame it was awaited in, when awaited before that pass).
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0f, {}}; }
// Resumes after the next physics step; gets no resumption while no physics steps run.
inline detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0f, {}}; }
// Resumes once `t` seconds of scaled time have passed, never in the frame it was awaited in.
inline detail::WaitAwaiter Seconds(float t) { return {WaitKind::ScaledSeconds, t, {}}; }
// As Seconds, in real (unscaled) time.
inline detail::WaitAwaiter RealSeconds(float t) { return {WaitKind::RealSeconds, t, {}}; }
// Resumes in the first later frame whose routine pass finds the condition true.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0f, std::move(condition)};
}

}  // namespace platform
