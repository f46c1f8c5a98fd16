#pragma once

namespace platform {

class FieldVisitor;

// One post-processing effect of a screen-effect profile; it applies only while active.
class ScreenEffect {
 public:
  virtual ~ScreenEffect() = default;

  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

  virtual void DeclareFields(FieldVisitor& fields);

 private:
  bool active_ = true;
};

}  // namespace platform
