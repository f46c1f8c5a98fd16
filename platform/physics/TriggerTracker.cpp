#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace platform {

bool TriggerTracker::TakesPartAs(const Collider* collider, ObjectId id, std::uint64_t serial) {
  return Object::IsLive(id) && collider->serial_ == serial && collider->Owner().ActiveInHierarchy();
}

TriggerTracker::Pair TriggerTracker::MakePair(Collider& x, Collider& y) {
  Collider* a = &x;
  Collider* b = &y;
  if (b->serial_ < a->serial_) std::swap(a, b);
  Pair p;
  p.low = a->serial_;
  p.high = b->serial_;
  p.a = a;
  p.b = b;
  p.aId = a->Id();
  p.bId = b->Id();
  return p;
}

TriggerTracker::Pair* TriggerTracker::Find(const Pair& key) {
  auto it = std::lower_bound(tracked_.begin(), tracked_.end(), key);
  return it != tracked_.end() && it->SameAs(key) ? &*it : nullptr;
}

void TriggerTracker::Update(Engine& engine, std::vector<Overlap>& found) {
  next_.clear();
  for (const Overlap& o : found) next_.push_back(MakePair(*o.a, *o.b));
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
              next_.end());

  ended_.clear();
  begun_.clear();
  std::size_t i = 0, j = 0;
  while (i < tracked_.size() || j < next_.size()) {
    if (j == next_.size() || (i < tracked_.size() && tracked_[i] < next_[j])) {
      ended_.push_back(tracked_[i++]);
    } else if (i == tracked_.size() || next_[j] < tracked_[i]) {
      begun_.push_back(next_[j++]);
    } else {
      next_[j].aTold = tracked_[i].aTold;
      next_[j].bTold = tracked_[i].bTold;
      ++i, ++j;
    }
  }
  tracked_.swap(next_);
  SendExits(engine);
  SendEnters(engine);
}

void TriggerTracker::SendExits(Engine& engine) {
  // A handler may switch colliders off meanwhile: a side that stopped taking part is not told.
  for (const Pair& p : ended_) {
    if (p.aTold && TakesPartAs(p.a, p.aId, p.low) && Object::IsLive(p.bId)) engine.SendTriggerExit(p.a->Owner(), *p.b);
    if (p.bTold && TakesPartAs(p.b, p.bId, p.high) && Object::IsLive(p.aId)) engine.SendTriggerExit(p.b->Owner(), *p.a);
  }
}

void TriggerTracker::SendEnters(Engine& engine) {
  // The pair is looked up again before each side: a handler may have ended it.
  for (const Pair& p : begun_) {
    if (Pair* live = Find(p)) {
      live->aTold = true;
      engine.SendTriggerEnter(p.a->Owner(), *p.b);
    }
    if (Pair* live = Find(p)) {
      live->bTold = true;
      engine.SendTriggerEnter(p.b->Owner(), *p.a);
    }
  }
}

// A collider that stops taking part (disabled, deactivated, destroyed) ends its overlaps here and
// now: the side that is still live gets its exit at once, while the leaving collider can still be
// handed to it (after a destruction nothing could refer to it any more); the leaving side gets
// none. A collider that starts taking part inside a volume is found by the next physics step and
// enters then. While a scene is torn down nothing is sent.
void TriggerTracker::Leave(Engine& engine, Collider& leaving, std::uint64_t serial) {
  std::vector<Pair> ended;  // local: an exit handler may switch off another collider
  auto touches = [serial](const Pair& p) { return p.low == serial || p.high == serial; };
  std::copy_if(tracked_.begin(), tracked_.end(), std::back_inserter(ended), touches);
  if (ended.empty()) return;
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(), touches), tracked_.end());
  if (engine.TearingDown()) return;
  for (const Pair& p : ended) {
    const bool leavingIsA = p.low == serial;
    Collider* other = leavingIsA ? p.b : p.a;
    const ObjectId otherId = leavingIsA ? p.bId : p.aId;
    const bool told = leavingIsA ? p.bTold : p.aTold;
    if (told && TakesPartAs(other, otherId, leavingIsA ? p.high : p.low)) engine.SendTriggerExit(other->Owner(), leaving);
  }
}

void TriggerTracker::Clear() {
  tracked_.clear();
  next_.clear();
  ended_.clear();
  begun_.clear();
}

}  // namespace platform
