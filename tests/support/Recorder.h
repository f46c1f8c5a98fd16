/*
 * Turns hook calls into journal entries, so the order of the entries is the order in which the
 * hooks ran. Recorders that share one journal are told apart by their labels.
 */
#pragma once

#include <string>

#include "platform/core/Script.h"
#include "support/EngineTest.h"

// A script that writes every hook it receives into a journal, as "<label>.<hook>".
class Recorder : public platform::Script {
 public:
  Journal* journal = nullptr;
  std::string label;

  void Use(Journal& j, std::string l) {
    journal = &j;
    label = std::move(l);
  }

 protected:
  void Note(const char* hook) {
    // A recorder with no journal drops the hook, so it may exist before Use is called. With label
    // "a", OnFrame adds "a.frame".
    if (journal) journal->Add(label + "." + hook);
  }
  void OnCreate() override { Note("create"); }
  void OnEnabled() override { Note("enable"); }
  void OnDisabled() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnAfterFrame() override { Note("after"); }
  void OnInterfaceDraw() override { Note("draw"); }
  void OnDestroyed() override { Note("destroy"); }
};
