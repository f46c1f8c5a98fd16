/*
 * Sets the kinematic flag on the listed bodies, with Play adding only the start and end events
 * around PlayInstantly. An empty entry is reported by its index and the loop continues, so later
 * bodies still change.
 */
#include "Actions/RigidbodyAction.h"

#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<RigidbodyAction> registration("RigidbodyAction");

void RigidbodyAction::DeclareFields(platform::FieldVisitor& f) {
  MyAction::DeclareFields(f);
  f("_rigs", _rigs);
  f("_disable", _disable);
}

void RigidbodyAction::Play() {
  MyAction::Play();
  PlayInstantly();
  CallEndEvent();
}

void RigidbodyAction::PlayInstantly() {
  for (std::size_t i = 0; i < _rigs.size(); ++i) {
    if (platform::RigidBody* rig = _rigs[i].Get()) {
      rig->SetKinematic(_disable);
    } else {
      ReportMissingStep(*this, "_rigs", i);
    }
  }
}
