#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

// As the engine's waits: sums of float frame times land a hair short of a round end.
constexpr std::size_t kInitialRecords = 64;

// Spherical, along the shorter arc, so that a turn keeps an even pace; progress beyond 0..1
// (back-out) carries on past the ends.
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float progress) {
  return progress == 1.0f ? to : glm::normalize(glm::slerp(from, to, progress));
}

// Forward along `direction`, up as near world up as allowed. Looking straight up or down, the
// turn is a pure pitch from `current`, keeping its heading, as a head would make it.
Quaternion Facing(const Vector3& direction, const Quaternion& current) {
  const float length = glm::length(direction);
  if (length <= 1e-6f) return current;
  const Vector3 forward = direction / length;
  Vector3 up(0.0f, 1.0f, 0.0f);
  if (std::abs(forward.y) > 0.9999f) up = current * Vector3(0.0f, 0.0f, forward.y > 0.0f ? -1.0f : 1.0f);
  return LookRotation(forward, up);
}

bool Usable(const Ref<Transform>& target) {
  const Transform* t = target.Get();
  return t && t->Owner().ActiveInHierarchy();
}

}  // namespace

struct Tweens::Callback {
  std::function<void()> run;
  ObjectId owner;
  bool hasOwner = false;
};

struct Tweens::Record {
  std::uint64_t serial = 0;  // 0: free, or ending
  Kind kind = Kind::LocalMove;
  Ref<Transform> target;
  Vector3 fromVector{0.0f};
  Vector3 toVector{0.0f};  // look-at: the point
  Quaternion fromRotation = IdentityRotation();
  Quaternion toRotation = IdentityRotation();
  Ease ease = Ease::OutQuad();
  float duration = 0.0f;  // a sequence: the end of its last item
  float elapsed = 0.0f;   // own clock, while not inside a sequence
  float position = 0.0f;  // start on its sequence's timeline
  int loopsLeft = 1;      // negative: endless
  std::int64_t madeInFrame = 0;
  std::uint32_t sequence = kNone;  // the sequence it belongs to
  std::uint32_t first = kNone;     // a sequence's items, in timeline order
  std::uint32_t next = kNone;
  bool realTime = false;
  bool begun = false;
  bool finished = false;  // an item, in the current loop
  Callback onComplete;
  Callback onKill;
};

Tweens::Tweens(Engine& engine) : engine_(engine) {
  records_.reserve(kInitialRecords);
  free_.reserve(kInitialRecords);
  playing_.reserve(kInitialRecords);
}

Tweens::~Tweens() = default;

// ------------------------------------------------------------------------------- making

Tweens* Tweens::OfCurrentEngine() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->SystemIfMade<Tweens>() : nullptr;
}

Tween Tweens::LocalMove(Transform& target, const Vector3& end, float duration) {
  return MakeTween(Kind::LocalMove, target, duration, end, IdentityRotation());
}

Tween Tweens::LocalRotate(Transform& target, const Quaternion& end, float duration) {
  return MakeTween(Kind::LocalRotate, target, duration, Vector3(0.0f), end);
}

Tween Tweens::LocalScale(Transform& target, const Vector3& end, float duration) {
  return MakeTween(Kind::LocalScale, target, duration, end, IdentityRotation());
}

Tween Tweens::LookAt(Transform& target, const Vector3& point, float duration) {
  return MakeTween(Kind::LookAt, target, duration, point, IdentityRotation());
}

TweenSequence Tweens::NewSequence() {
  Tweens& tweens = Engine::Current().System<Tweens>();
  const std::uint32_t index = tweens.Make(Kind::Sequence, nullptr, 0.0f);
  return TweenSequence(index, tweens.records_[index].serial);
}

Tween Tweens::MakeTween(Kind kind, Transform& target, float duration, const Vector3& vector,
                        const Quaternion& rotation) {
  Tweens& tweens = Engine::Current().System<Tweens>();
  const std::uint32_t index = tweens.Make(kind, &target, duration);
  Record& record = tweens.records_[index];
  record.toVector = vector;
  record.toRotation = rotation;
  return Tween(index, record.serial);
}

std::uint32_t Tweens::Make(Kind kind, Transform* target, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    // Releasing must not allocate inside an update.
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
  }
  Record& record = records_[index];
  record.serial = nextSerial_++;
  record.kind = kind;
  record.target = target;
  record.duration = std::max(duration, 0.0f);
  record.madeInFrame = engine_.FrameCount();
  playing_.push_back(Entry{index, record.serial});
  return index;
}

// ------------------------------------------------------------------------ handle operations

Tweens::Record* Tweens::Find(std::uint32_t index, std::uint64_t serial) {
  if (serial == 0 || index >= records_.size()) return nullptr;
  Record& record = records_[index];
  return record.serial == serial ? &record : nullptr;
}

void Tweens::SetCallback(std::uint32_t index, std::uint64_t serial, bool onKill, std::function<void()> run,
                         const Object* owner) {
  Record* record = Find(index, serial);
  if (!record) return;
  Callback& callback = onKill ? record->onKill : record->onComplete;
  callback.run = std::move(run);
  callback.hasOwner = owner != nullptr;
  callback.owner = owner ? owner->Id() : ObjectId{};
}

void Tweens::SetRealTime(std::uint32_t index, std::uint64_t serial, bool realTime) {
  if (Record* record = Find(index, serial)) record->realTime = realTime;
}

void Tweens::SetEase(std::uint32_t index, std::uint64_t serial, Ease ease) {
  if (Record* record = Find(index, serial)) record->ease = ease;
}

void Tweens::Kill(std::uint32_t index, std::uint64_t serial) {
  Record* record = Find(index, serial);
  if (!record) return;
  if (record->sequence != kNone) {
    Log::Error("A tween inside a sequence is killed only with its sequence.");
    return;
  }
  End(index, Ending::Killed);
}

Tweens::Record* Tweens::Buildable(std::uint32_t index, std::uint64_t serial) {
  Record* sequence = Find(index, serial);
  if (sequence && sequence->begun) {
    Log::Error("A tween sequence cannot be changed once it has started playing.");
    return nullptr;
  }
  return sequence;
}

void Tweens::AppendInterval(std::uint32_t index, std::uint64_t serial, float seconds) {
  if (Record* sequence = Buildable(index, serial)) sequence->duration += std::max(seconds, 0.0f);
}

void Tweens::SetLoops(std::uint32_t index, std::uint64_t serial, int count) {
  if (Record* sequence = Buildable(index, serial)) sequence->loopsLeft = count == 0 ? 1 : count;
}

void Tweens::Place(const TweenSequence& sequence, const Tween& tween, float position, bool append) {
  Record* owner = Buildable(sequence.index_, sequence.serial_);
  if (!owner) return;
  Record* item = Find(tween.index_, tween.serial_);
  if (!item || item->begun || item->sequence != kNone) {
    Log::Error("A tween sequence takes only a tween that has not started and belongs to no other sequence.");
    return;
  }
  item->sequence = sequence.index_;
  item->position = append ? owner->duration : std::max(position, 0.0f);
  owner->duration = std::max(owner->duration, item->position + item->duration);
  // After the items that start no later, so that equal starts begin in the order they were placed.
  std::uint32_t previous = kNone;
  std::uint32_t at = owner->first;
  while (at != kNone && records_[at].position <= item->position) {
    previous = at;
    at = records_[at].next;
  }
  item->next = at;
  (previous == kNone ? owner->first : records_[previous].next) = tween.index_;
}

// --------------------------------------------------------------------------------- update

void Tweens::OnPhase(EnginePhase phase) {
  if (phase == EnginePhase::Tweens) {
    Update();
  } else if (phase == EnginePhase::SceneUnload) {
    KillTweensOfGoneTargets();
  }
}

void Tweens::Update() {
  const std::int64_t frame = engine_.FrameCount();
  // Tweens made by callbacks during this update wait for the next one.
  const std::size_t count = playing_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry = playing_[i];
    Record* record = Find(entry.index, entry.serial);
    if (!record || record->sequence != kNone) continue;
    if (!TargetsUsable(entry.index)) {
      End(entry.index, Ending::Killed);
      continue;
    }
    // Read per tween: a callback may have changed the time scale.
    float dt = 0.0f;
    if (record->madeInFrame < frame) dt = record->realTime ? engine_.RealFrameTime() : engine_.FrameTime();
    record->elapsed += dt;
    if (record->kind != Kind::Sequence) {
      if (PlaySlot(*record, record->elapsed)) End(entry.index, Ending::Completed);
      continue;
    }
    record->begun = true;
    while (PlayTimeline(entry.index)) {
    }
  }
  Compact();
}

void Tweens::KillTweensOfGoneTargets() {
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    const Entry entry = playing_[i];
    const Record* record = Find(entry.index, entry.serial);
    if (record && record->sequence == kNone && !TargetsUsable(entry.index)) End(entry.index, Ending::Killed);
  }
  Compact();
}

void Tweens::Compact() {
  std::erase_if(playing_, [this](const Entry& entry) {
    const Record* record = Find(entry.index, entry.serial);
    return !record || record->sequence != kNone;
  });
}

bool Tweens::TargetsUsable(std::uint32_t index) const {
  const Record& record = records_[index];
  if (record.kind != Kind::Sequence) return Usable(record.target);
  for (std::uint32_t item = record.first; item != kNone; item = records_[item].next) {
    if (!Usable(records_[item].target)) return false;
  }
  return true;
}

// Plays the items at the sequence's time. True when a loop has ended and the next one must play
// the rest of this frame's time.
bool Tweens::PlayTimeline(std::uint32_t index) {
  const std::uint64_t serial = records_[index].serial;
  const float length = records_[index].duration;
  const float time = std::min(records_[index].elapsed, length);
  for (std::uint32_t at = records_[index].first; at != kNone; at = records_[at].next) {
    Record& item = records_[at];
    if (item.finished) continue;
    if (time + Time::kTolerance < item.position) break;
    if (!PlaySlot(item, time - item.position)) continue;
    item.finished = true;
    RunKept(at);
    if (records_[index].serial != serial) return false;  // the callback ended the sequence
  }
  Record& sequence = records_[index];
  if (sequence.elapsed + Time::kTolerance < length) return false;
  if (sequence.loopsLeft == 1) {
    End(index, Ending::Completed);
    return false;
  }
  if (sequence.loopsLeft > 1) --sequence.loopsLeft;
  Rewind(index);
  if (length <= Time::kTolerance) {  // a loop of (next to) no length plays once per update
    sequence.elapsed = 0.0f;
    return false;
  }
  sequence.elapsed = std::max(sequence.elapsed - length, 0.0f);
  // Every whole loop leaves the values where one loop does, so an endless one skips them.
  if (sequence.loopsLeft < 0) sequence.elapsed = std::fmod(sequence.elapsed, length);
  return true;
}

void Tweens::Rewind(std::uint32_t index) {
  for (std::uint32_t at = records_[index].first; at != kNone; at = records_[at].next) {
    records_[at].begun = false;
    records_[at].finished = false;
  }
}

// Plays a tween `time` seconds into its own length; true when it has reached its end.
bool Tweens::PlaySlot(Record& record, float time) {
  if (!record.begun) Begin(record);
  const bool reached = time + Time::kTolerance >= record.duration;
  Apply(record, record.ease.Evaluate(reached ? 1.0f : time / record.duration));
  return reached;
}

void Tweens::Begin(Record& record) {
  record.begun = true;
  const Transform& target = *record.target.Get();
  switch (record.kind) {
    case Kind::LocalMove:
      record.fromVector = target.LocalPosition();
      break;
    case Kind::LocalScale:
      record.fromVector = target.LocalScale();
      break;
    case Kind::LocalRotate:
      record.fromRotation = target.LocalRotation();
      break;
    case Kind::LookAt:
      record.fromRotation = target.Rotation();
      record.toRotation = Facing(record.toVector - target.Position(), record.fromRotation);
      break;
    case Kind::Sequence:
      break;
  }
}

void Tweens::Apply(Record& record, float progress) {
  Transform& target = *record.target.Get();
  switch (record.kind) {
    case Kind::LocalMove:
      target.SetLocalPosition(LerpUnclamped(record.fromVector, record.toVector, progress));
      break;
    case Kind::LocalScale:
      target.SetLocalScale(LerpUnclamped(record.fromVector, record.toVector, progress));
      break;
    case Kind::LocalRotate:
      target.SetLocalRotation(Slerp(record.fromRotation, record.toRotation, progress));
      break;
    case Kind::LookAt:
      target.SetRotation(Slerp(record.fromRotation, record.toRotation, progress));
      break;
    case Kind::Sequence:
      break;
  }
}

// ------------------------------------------------------------------------------- endings

void Tweens::End(std::uint32_t index, Ending ending) {
  // Handles see the end before any callback runs; the slots are reused only after the last one.
  records_[index].serial = 0;
  for (std::uint32_t at = records_[index].first; at != kNone; at = records_[at].next) records_[at].serial = 0;
  if (ending == Ending::Killed) {
    for (std::uint32_t at = records_[index].first; at != kNone; at = records_[at].next) {
      Callback callback = std::move(records_[at].onKill);
      Run(callback);
    }
  }
  Callback callback = std::move(ending == Ending::Killed ? records_[index].onKill : records_[index].onComplete);
  Run(callback);
  Release(index);
}

// An item's completion callback, kept for the next loop unless the sequence ended meanwhile.
void Tweens::RunKept(std::uint32_t index) {
  const std::uint64_t serial = records_[index].serial;
  Callback callback = std::move(records_[index].onComplete);
  Run(callback);
  if (records_[index].serial == serial) records_[index].onComplete = std::move(callback);
}

void Tweens::Run(Callback& callback) {
  if (!callback.run || (callback.hasOwner && !Object::IsLive(callback.owner))) return;
  try {
    callback.run();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a tween callback: unknown exception");
  }
}

void Tweens::Release(std::uint32_t index) {
  std::uint32_t at = records_[index].first;
  while (at != kNone) {
    const std::uint32_t next = records_[at].next;
    records_[at] = Record{};
    free_.push_back(at);
    at = next;
  }
  records_[index] = Record{};
  free_.push_back(index);
}

}  // namespace platform
