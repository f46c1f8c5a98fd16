#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "platform/net/Url.h"
#include "platform/scene/JsonNesting.h"
#include "platform/scene/TextFile.h"

namespace platform {

namespace {

template <class T>
void Read(const nlohmann::json& object, const char* field, T& into, const std::filesystem::path& file) {
  if (!object.contains(field)) return;
  try {
    into = object.at(field).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(file.string() + ": field '" + field + "' has the wrong type");
  }
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& field, const std::string& problem) {
  throw std::runtime_error(file.string() + ": field '" + field + "' " + problem);
}

// A key or identifier goes into a request header: a line break in it would start another header.
bool HoldsControlCharacter(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

void RefuseHeaderBreakers(const ServiceSettings& settings, const std::filesystem::path& file) {
  const std::pair<const char*, const std::string*> keys[] = {{"analyticsKey", &settings.analyticsKey},
                                                             {"remoteConfigKey", &settings.remoteConfigKey},
                                                             {"sheetsApiKey", &settings.sheetsApiKey}};
  for (const auto& [field, key] : keys) {
    if (HoldsControlCharacter(*key)) Refuse(file, field, "holds a line break or another control character");
  }
  for (const std::string& identifier : settings.adManagerIds) {
    if (HoldsControlCharacter(identifier)) Refuse(file, "adManagerIds", "holds a line break or another control character");
  }
}

// A key travels in the clear over plain http; only a back end on this machine (a test's) may have it so.
void RefuseKeysInTheClear(const ServiceSettings& settings, const std::filesystem::path& file) {
  struct KeyedAddress {
    const char* urlField;
    const std::string* url;
    const char* keyField;
    const std::string* key;
  };
  const KeyedAddress addresses[] = {
      {"analyticsCollectorUrl", &settings.analyticsCollectorUrl, "analyticsKey", &settings.analyticsKey},
      {"remoteConfigUrl", &settings.remoteConfigUrl, "remoteConfigKey", &settings.remoteConfigKey},
      {"sheetsBaseUrl", &settings.sheetsBaseUrl, "sheetsApiKey", &settings.sheetsApiKey}};
  for (const KeyedAddress& a : addresses) {
    if (a.key->empty() || a.url->empty() || Url::IsHttps(*a.url) || Url::IsLoopback(*a.url)) continue;
    Refuse(file, a.urlField, std::string("must be an https address: '") + a.keyField + "' is sent only over https");
  }
}

}  // namespace

ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings settings;
  return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  std::string error;
  const auto text = TextFile::Read(file, &error);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read: " + error);
  if (const std::string at = JsonNesting::FirstTooDeep(*text); !at.empty()) {
    throw std::runtime_error(file.string() + ": " + JsonNesting::Problem() + " at " + at);
  }
  const nlohmann::json object = nlohmann::json::parse(*text, nullptr, false);
  if (!object.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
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
  long long timeoutMs = settings.requestTimeout.count();
  Read(object, "requestTimeoutMs", timeoutMs, file);
  if (timeoutMs <= 0) Refuse(file, "requestTimeoutMs", "must be greater than 0");
  if (timeoutMs > kLongestRequestTimeout.count()) {
    Refuse(file, "requestTimeoutMs", "must be at most " + std::to_string(kLongestRequestTimeout.count()));
  }
  settings.requestTimeout = std::chrono::milliseconds(timeoutMs);
  std::string proxy;
  if (object.contains("httpProxy")) {
    Read(object, "httpProxy", proxy, file);
    settings.httpProxy = proxy;
  }
  if (settings.analyticsBatchSize <= 0) Refuse(file, "analyticsBatchSize", "must be greater than 0");
  RefuseHeaderBreakers(settings, file);
  RefuseKeysInTheClear(settings, file);
  return settings;
}

}  // namespace platform
