/*
 * Keeps the settings in use in one shared object and builds new ones from a JSON file. Load
 * refuses unknown names first, then reads the fields over the defaults and checks the two that
 * must be positive. It returns a separate object and leaves the shared one alone, so its result
 * counts only once a caller stores it in Current.
 */
#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/scene/TextFile.h"

namespace platform {

namespace {

// An absent field leaves `into` at its default, but a field that is present with null is refused
// as the wrong type.
template <class T>
void Read(const nlohmann::json& object, const char* field, T& into, const std::filesystem::path& file) {
  if (!object.contains(field)) return;
  try {
    into = object.at(field).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(file.string() + ": field '" + field + "' has the wrong type");
  }
}

}  // namespace

ServiceSettings& ServiceSettings::Current() {
  // Made with the defaults on the first call, then the same object for the rest of the process.
  static ServiceSettings settings;
  return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  std::string error;
  const auto text = TextFile::Read(file, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read: " + error);
  const nlohmann::json object = nlohmann::json::parse(*text, nullptr, false);
  if (!object.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  // A new setting needs its name in this list as well as a Read below; without it, a file that
  // uses the setting is refused.
  static const char* const known[] = {"analyticsCollectorUrl", "analyticsKey",   "analyticsBatchSeconds",
                                      "analyticsBatchSize",    "remoteConfigUrl", "remoteConfigKey",
                                      "adsUrl",                "adManagerIds",    "requestTimeoutMs",
                                      "httpProxy",             "sheetsBaseUrl",   "sheetsApiKey"};
  for (const auto& [name, value] : object.items()) {
    bool isKnown = false;
    for (const char* field : known) isKnown = isKnown || name == field;
    if (!isKnown) throw std::runtime_error(file.string() + ": unknown field '" + name + "'");
  }
  ServiceSettings settings;
  Read(object, "analyticsCollectorUrl", settings.analyticsCollectorUrl, file);
  Read(object, "analyticsKey", settings.analyticsKey, file);
  Read(object, "analyticsBatchSeconds", settings.analyticsBatchSeconds, file);
  Read(object, "analyticsBatchSize", settings.analyticsBatchSize, file);
  Read(object, "remoteConfigUrl", settings.remoteConfigUrl, file);
  Read(object, "remoteConfigKey", settings.remoteConfigKey, file);
  Read(object, "adsUrl", settings.adsUrl, file);
  Read(object, "adManagerIds", settings.adManagerIds, file);
  Read(object, "sheetsBaseUrl", settings.sheetsBaseUrl, file);
  Read(object, "sheetsApiKey", settings.sheetsApiKey, file);
  // Starts from the default, so a file without the field keeps 10000 and passes the check.
  long long timeoutMs = settings.requestTimeout.count();
  Read(object, "requestTimeoutMs", timeoutMs, file);
  if (timeoutMs <= 0) throw std::runtime_error(file.string() + ": field 'requestTimeoutMs' must be greater than 0");
  settings.requestTimeout = std::chrono::milliseconds(timeoutMs);
  std::string proxy;
  // The test keeps an absent field apart from an empty one: absent leaves the proxy unset, while
  // "" sets it to an empty string.
  if (object.contains("httpProxy")) {
    Read(object, "httpProxy", proxy, file);
    settings.httpProxy = proxy;
  }
  if (settings.analyticsBatchSize <= 0) throw std::runtime_error(file.string() + ": field 'analyticsBatchSize' must be greater than 0");
  return settings;
}

}  // namespace platform
