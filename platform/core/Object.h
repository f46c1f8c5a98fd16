#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Identity of a platform object in the process-wide handle table: a slot index and the slot's
// generation when the object took it. Index 0 is never used, so a default id is "none".
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool operator==(const ObjectId&) const = default;
};

// Base of everything a scene or an asset store holds: a name and a liveness state.
// The handle table outlives every scene, so an id can be tested after its object is gone.
class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  ObjectId Id() const { return id_; }
  // False once the object's destruction has taken effect (or its memory is gone).
  bool IsLive() const { return IsLive(id_); }

  static bool IsLive(ObjectId id);
  // The object behind a live id, or null.
  static Object* Find(ObjectId id);

 protected:
  // Ends liveness early: every id of this object stops being live. Called when a deferred
  // destruction takes effect; the memory may be released later.
  void MarkDestroyed();

 private:
  std::string name_;
  ObjectId id_;
};

}  // namespace platform
