/*
 * Follows the player's light attack, blades and scanner by comparing their state after each frame
 * with the last one remembered. Attach finds the parts through the attack controller and its
 * declared fields, and must run before Poll.
 */
#include "MultitoolTrace.h"

#include "Character/LightAttackController.h"
#include "Character/MultiToolShatters.h"
#include "Character/ScannerController.h"
#include "DeclaredFields.h"
#include "platform/input/Input.h"

void MultitoolTrace::Attach() {
  LightAttackController* attack = engine_.FindAnywhere<LightAttackController>(true);
  attack_ = attack;
  scanner_ = attack ? attack->Owner().Find<ScannerController>() : nullptr;
  shatters_ = attack ? RefFieldOf<MultiToolShatters>(*attack, "_shatters") : nullptr;
  light_ = attack ? RefFieldOf<platform::SceneObject>(*attack, "_lightObject") : nullptr;
  spawn_ = attack ? RefFieldOf<platform::Transform>(*attack, "_scanSpawnPoint") : nullptr;
  screen_ = scanner_ ? RefFieldOf<platform::SceneObject>(*scanner_, "_scannerScreen") : nullptr;
  // The state at load is the baseline, so only later changes are told.
  scanCopies_ = spawn_ ? spawn_->Children().size() : 0;
  lightOn_ = light_ && light_->ActiveSelf();
  bladesSwinging_ = shatters_ && shatters_->IsIdling();
  scannerOn_ = scanner_ && scanner_->IsInUse();
  screenShown_ = screen_ && screen_->ActiveSelf();
}

void MultitoolTrace::Poll() {
  if (!attack_) return;
  PollAttackKey();
  PollFlag(light_ && light_->ActiveSelf(), lightOn_, "light on", "light off");
  PollFlag(shatters_ && shatters_->IsIdling(), bladesSwinging_, "blades start their idle swing", "blades released");
  PollFlag(scanner_ && scanner_->IsInUse(), scannerOn_, "scanner on", "scanner off");
  PollFlag(screen_ && screen_->ActiveSelf(), screenShown_, "scanner screen shown", "scanner screen hidden");
}

// Every fired attack leaves one scan effect under the spawn point.
void MultitoolTrace::PollAttackKey() {
  const std::size_t copies = spawn_ ? spawn_->Children().size() : 0;
  // Going from 2 children to 3 means an attack fired. A falling count just lowers the baseline, so
  // the next rise is still noticed.
  const bool fired = copies > scanCopies_;
  scanCopies_ = copies;
  if (fired) {
    line_("light attack fired");
  } else if (engine_.System<platform::Input>().WentDown(platform::Key::Q)) {
    line_(scanner_ && scanner_->IsInUse() ? "light attack refused: the scanner is on"
                                          : "light attack refused: cooldown");
  }
}

void MultitoolTrace::PollFlag(bool now, bool& was, const char* on, const char* off) {
  // A missing part reads as false at every poll and so stays silent.
  if (now == was) return;
  was = now;
  line_(now ? on : off);
}
