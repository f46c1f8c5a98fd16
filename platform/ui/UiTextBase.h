#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace platform {

// What the two text elements share: the text they show (UTF-8).
class UiTextBase : public Behaviour {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void DeclareFields(FieldVisitor& fields) override {
    Behaviour::DeclareFields(fields);
    fields("text", text_);
  }

 private:
  std::string text_;
};

}  // namespace platform
