#pragma once

#include <string>

#include "platform/Object.h"

namespace platform {

class FieldVisitor;

// A data asset: a file under Assets/, loaded once per run by the asset store and shared by every
// reference to its path. Its name is the file name without the extension.
class Asset : public Object {
 public:
  // The project path it was loaded from ("Assets/Items/Key.asset").
  const std::string& Path() const { return path_; }

  // Declares the fields that a JSON asset file sets, by their own names.
  virtual void DeclareFields(FieldVisitor& fields);

 private:
  friend class AssetStore;
  std::string path_;
};

}  // namespace platform
