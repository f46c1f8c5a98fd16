/*
 * Holds the one settings object, built on the first call and shared by later callers.
 */
#include "platform/core/AppSettings.h"

namespace platform {

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

}  // namespace platform
