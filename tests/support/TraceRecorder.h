#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

// Listens on the trace channel while it lives and keeps every fact posted, each written as
// "<what>", then " '<subject's name>'" when it has a subject (a component's object's name), then
// " (<detail>)" when it has a detail: "light attack refused 'Player' (cooldown)".
class TraceRecorder {
 public:
  TraceRecorder() : listen_([this](const platform::TraceFact& fact) { facts_.push_back(Written(fact)); }) {}

  const std::vector<std::string>& Facts() const { return facts_; }
  // The facts whose kind begins with one of these words ("light attack" keeps both its kinds), in
  // the order posted.
  std::vector<std::string> Of(std::initializer_list<std::string_view> whats) const {
    std::vector<std::string> kept;
    for (const std::string& fact : facts_) {
      const bool wanted = std::any_of(whats.begin(), whats.end(), [&](std::string_view what) {
        return fact.starts_with(what) && (fact.size() == what.size() || fact[what.size()] == ' ');
      });
      if (wanted) kept.push_back(fact);
    }
    return kept;
  }
  void Clear() { facts_.clear(); }

 private:
  static std::string Written(const platform::TraceFact& fact) {
    std::string text(fact.what);
    if (const auto* component = dynamic_cast<const platform::Component*>(fact.subject)) {
      text += " '" + component->Owner().Name() + "'";
    } else if (fact.subject) {
      text += " '" + fact.subject->Name() + "'";
    }
    if (!fact.detail.empty()) text += " (" + std::string(fact.detail) + ")";
    return text;
  }

  std::vector<std::string> facts_;
  platform::Trace::Listen listen_;
};
