#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"

namespace platform {

class Engine;
class Object;
class Transform;

// The tween library: tweens of transform values and sequences of them, advanced once per frame
// in the tween phase (after the routines due on seconds, before the after-frame hooks).
//
// Timing: a tween or sequence begins at the first tween update after it is made (in the same
// frame when made before that update) and counts the frame time of every frame after the one it
// was made in; a duration of 0 or less completes at that first update, never inside the making
// call. Each tween takes its start value when it begins (inside a sequence: when its slot on the
// timeline is reached). Defaults: out-quad easing, scaled time (standing still at time scale 0).
//
// Targets: a tween whose target's scene object is inactive or destroyed at an update (or when the
// scene is unloaded) is killed there: kill callback, no completion. A sequence is killed when any
// of its tweens' targets is.
// Several tweens on one value run side by side; they are updated in the order they were made,
// so the one made last writes last.
//
// Callbacks run on the main thread; an exception from one becomes an error line. They may make,
// kill and build tweens; a tween is seen as ended by its handle before its callback runs.
// An ended tween keeps no callback and no reference to its target.
class Tweens : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::Tweens;

  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Each makes a tween in the current engine's library.
  static Tween LocalMove(Transform& target, const Vector3& end, float duration);
  static Tween LocalRotate(Transform& target, const Quaternion& end, float duration);
  static Tween LocalScale(Transform& target, const Vector3& end, float duration);
  // Turns the target's world rotation to face `point` as seen from where the target is when the
  // tween begins, its up axis as near world up as allowed. A point at the target itself turns
  // nothing.
  static Tween LookAt(Transform& target, const Vector3& point, float duration);
  static TweenSequence NewSequence();

  void OnPhase(EnginePhase phase) override;

 private:
  template <class Self>
  friend class TweenHandle;
  friend class Tween;
  friend class TweenSequence;

  struct Record;
  struct Callback;
  enum class Kind : std::uint8_t { LocalMove, LocalRotate, LocalScale, LookAt, Sequence };
  enum class Ending : std::uint8_t { Completed, Killed };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    std::uint32_t index;
    std::uint64_t serial;
  };

  // The library of the engine current at the call; null when there is none or it has none.
  static Tweens* OfCurrentEngine();
  static Tween MakeTween(Kind kind, Transform& target, float duration, const Vector3& vector,
                         const Quaternion& rotation);
  std::uint32_t Make(Kind kind, Transform* target, float duration);

  // Operations behind the handles; each ignores a handle whose tween has ended.
  Record* Find(std::uint32_t index, std::uint64_t serial);
  void SetCallback(std::uint32_t index, std::uint64_t serial, bool onKill, std::function<void()> run,
                   const Object* owner);
  void SetRealTime(std::uint32_t index, std::uint64_t serial, bool realTime);
  void SetEase(std::uint32_t index, std::uint64_t serial, Ease ease);
  void Kill(std::uint32_t index, std::uint64_t serial);
  void AppendInterval(std::uint32_t index, std::uint64_t serial, float seconds);
  void SetLoops(std::uint32_t index, std::uint64_t serial, int count);
  void Place(const TweenSequence& sequence, const Tween& tween, float position, bool append);
  // The sequence if it may still be built, else null after an error line.
  Record* Buildable(std::uint32_t index, std::uint64_t serial);

  void Update();
  void KillTweensOfGoneTargets();
  bool TargetsUsable(std::uint32_t index) const;
  bool PlayTimeline(std::uint32_t index);
  void Rewind(std::uint32_t index);
  static bool PlaySlot(Record& record, float time);
  static void Begin(Record& record);
  static void Apply(Record& record, float progress);
  void End(std::uint32_t index, Ending ending);
  void RunKept(std::uint32_t index);
  static void Run(Callback& callback);
  void Release(std::uint32_t index);
  void Compact();

  Engine& engine_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> playing_;  // tweens and sequences not inside a sequence, in making order
  static inline std::uint64_t nextSerial_ = 1;  // process-wide: a handle never names a later tween
};

}  // namespace platform
