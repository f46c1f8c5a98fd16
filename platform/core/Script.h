#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;

// Base of every game component: the lifecycle hooks and the timed routines.
// Hooks run inside the engine's guard: an exception from one becomes an error line.
class Script : public Behaviour {
 public:
  // The hooks the engine sends in its frame passes and on trigger contacts. A script is sent
  // only those its type writes, so an empty hook costs nothing.
  using HookMask = std::uint8_t;
  enum Hook : HookMask {
    kPhysicsStepHook = 1 << 0,
    kFrameHook = 1 << 1,
    kAfterFrameHook = 1 << 2,
    kInterfaceDrawHook = 1 << 3,
    kFirstFrameHook = 1 << 4,
    kTriggerEnterHook = 1 << 5,
    kTriggerExitHook = 1 << 6,
  };
  static constexpr HookMask kEveryHook = 0x7F;
  // The hooks with a pass of their own over every script, in the order of the mask's low bits.
  static constexpr std::size_t kPassHookCount = 4;

  // The hooks that type T writes (or takes from a base that writes them).
  template <class T>
  static constexpr HookMask WrittenHooks();

  Script() { isScript_ = true; }
  ~Script() override;

  // Runs the routine's first step at once, up to its first wait. On an inactive scene object
  // nothing runs and an empty handle comes back.
  RoutineHandle StartRoutine(Routine routine);
  // Ends every routine of this component without running the rest of them. Safe from inside one
  // of them: a running routine is ended once it suspends or returns.
  void StopAllRoutines();
  void StopRoutine(RoutineHandle handle);
  int RunningRoutineCount() const { return routineCount_; }
  bool Writes(Hook hook) const { return (writtenHooks_ & hook) != 0; }

 protected:
  // Creation hook (once, when the object is first active; fields are set).
  void Created() override { OnCreate(); }
  void ActivityChanged(bool active) override;
  void Destroyed() override { OnDestroyed(); }

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  // Once, just before the first per-frame hook.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  // After all per-frame work of the frame.
  virtual void OnAfterFrame() {}
  // Each time the immediate-mode interface is drawn.
  virtual void OnInterfaceDraw() {}
  virtual void OnTriggerVolumeEnter(Collider& /*other*/) {}
  virtual void OnTriggerVolumeExit(Collider& /*other*/) {}
  virtual void OnDestroyed() {}

 private:
  friend class HookPasses;        // its seats in the passes, its first frame and its hooks
  friend class RoutineScheduler;  // its count of running routines
  template <class T, class... A>
  friend std::unique_ptr<T> MakeComponent(A&&... args);

  bool firstFrameDone_ = false;
  bool firstFramePending_ = false;
  HookMask writtenHooks_ = kEveryHook;  // a script made without its type known gets every hook
  int routineCount_ = 0;
  std::array<std::uint32_t, kPassHookCount> passSlots_{};  // its place in each pass's list
};

inline Script* Component::AsScript() { return isScript_ ? static_cast<Script*>(this) : nullptr; }

// Lookup finds Script's own empty hook only when no class on the way down declares one; an
// override out of reach (protected or private in T) is written too.
template <class T>
constexpr Script::HookMask Script::WrittenHooks() {
  using Plain = void (Script::*)();
  using Contact = void (Script::*)(Collider&);
  HookMask mask = 0;
  if constexpr (!requires { { &T::OnPhysicsStep } -> std::same_as<Plain>; }) mask |= kPhysicsStepHook;
  if constexpr (!requires { { &T::OnFrame } -> std::same_as<Plain>; }) mask |= kFrameHook;
  if constexpr (!requires { { &T::OnAfterFrame } -> std::same_as<Plain>; }) mask |= kAfterFrameHook;
  if constexpr (!requires { { &T::OnInterfaceDraw } -> std::same_as<Plain>; }) mask |= kInterfaceDrawHook;
  if constexpr (!requires { { &T::OnFirstFrame } -> std::same_as<Plain>; }) mask |= kFirstFrameHook;
  if constexpr (!requires { { &T::OnTriggerVolumeEnter } -> std::same_as<Contact>; }) mask |= kTriggerEnterHook;
  if constexpr (!requires { { &T::OnTriggerVolumeExit } -> std::same_as<Contact>; }) mask |= kTriggerExitHook;
  return mask;
}

// Makes a component of type T; a script learns which hooks its type writes.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
  auto made = std::make_unique<T>(std::forward<A>(args)...);
  if constexpr (std::is_base_of_v<Script, T>) made->Script::writtenHooks_ = Script::WrittenHooks<T>();
  return made;
}

}  // namespace platform
