#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Collider;
class Engine;

// The overlaps of trigger volumes from one physics step to the next, and their notifications:
// each side of a pair is told through Engine::SendTriggerEnter/SendTriggerExit, with the other
// collider. Buffered: the physics world hands over what overlaps after a step, and the tracker
// sends what changed (exits first, then enters, each in the order the colliders began taking part).
class TriggerTracker {
 public:
  struct Overlap {
    Collider* a;
    Collider* b;
  };

  // `found`: the pairs overlapping now, at least one of each a trigger, both taking part; in any
  // order, repeats allowed (it is sorted in place).
  void Update(Engine& engine, std::vector<Overlap>& found);
  // The collider stopped taking part; `serial` is the one it took part with.
  void Leave(Engine& engine, Collider& leaving, std::uint64_t serial);
  void Clear();

 private:
  struct Pair {
    std::uint64_t low = 0, high = 0;  // the sides' serials, `a` the lower
    Collider* a = nullptr;
    Collider* b = nullptr;
    ObjectId aId, bId;
    bool aTold = false, bTold = false;  // that side has been sent the enter
    bool SameAs(const Pair& other) const { return low == other.low && high == other.high; }
    bool operator<(const Pair& other) const { return low != other.low ? low < other.low : high < other.high; }
  };

  static Pair MakePair(Collider& x, Collider& y);
  // Still taking part in the stint the pair was made in, on an object that is still active.
  static bool TakesPartAs(const Collider* collider, ObjectId id, std::uint64_t serial);
  Pair* Find(const Pair& key);
  void SendExits(Engine& engine);
  void SendEnters(Engine& engine);

  std::vector<Pair> tracked_;  // sorted
  std::vector<Pair> next_;
  std::vector<Pair> ended_;
  std::vector<Pair> begun_;
};

}  // namespace platform
