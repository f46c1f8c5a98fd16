#pragma once

#include <string>

#include "UI/MyButton.h"

// Opens its address in the system browser. Only http and https addresses are opened; any other
// is refused with an error line, so scene data cannot start another program through it.
class OpenUrlButton : public MyButton {
 public:
  void SetUrl(std::string url) { _url = std::move(url); }

  void DeclareFields(platform::FieldVisitor& f) override;

 protected:
  void OnClick() override;

 private:
  std::string _url;
};
