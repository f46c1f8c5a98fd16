/*
 * Holds the settings shared by the online services and reads them from a JSON file. Load fills a
 * SettingsFile, converts the fields kept there in another form, checks the result and returns it;
 * any refusal throws before the caller gets a value. Load does not touch the shared instance that
 * Current returns, so its caller has to assign the result there for the services to see it.
 */
#include "platform/services/ServiceSettings.h"

#include <utility>

#include "platform/net/Url.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/TextFile.h"

namespace platform {

namespace {

// The file's keys: the settings' own fields, and the ones kept in another form.
struct SettingsFile {
  // Must stay the first member: the initialisers below read it, and members are initialised in
  // order of declaration. A key absent from the file thus keeps its default, 10 seconds or 10000
  // ms.
  ServiceSettings settings;
  float batchSeconds = static_cast<float>(settings.analyticsBatchSeconds);
  int timeoutMs = static_cast<int>(settings.requestTimeout.count());
  std::string proxy;

  // These names are the whole set of accepted keys, since Load reads with UnknownKeys::Refused. A
  // new setting must be added here or files that use it are refused.
  void DeclareFields(FieldVisitor& f) {
    f("analyticsCollectorUrl", settings.analyticsCollectorUrl);
    f("analyticsKey", settings.analyticsKey);
    f("analyticsBatchSeconds", batchSeconds);
    f("analyticsBatchSize", settings.analyticsBatchSize);
    f("remoteConfigUrl", settings.remoteConfigUrl);
    f("remoteConfigKey", settings.remoteConfigKey);
    f("adsUrl", settings.adsUrl);
    f("adManagerIds", settings.adManagerIds);
    f("requestTimeoutMs", timeoutMs);
    f("httpProxy", proxy);
    f("sheetsBaseUrl", settings.sheetsBaseUrl);
    f("sheetsApiKey", settings.sheetsApiKey);
  }
};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& field, const std::string& problem) {
  throw LoadError(AtKey(DataLocation{file.string(), {}, {}, {}, {}}, field), problem);
}

// A key or identifier goes into a request header: a line break in it would start another header.
bool HoldsControlCharacter(const std::string& text) {
  for (const char c : text) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative, so
    // the 0xC3 of a UTF-8 letter would count as below 0x20.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

void RefuseHeaderBreakers(const ServiceSettings& settings, const std::filesystem::path& file) {
  // Each key is paired with its field name, so that the error can say which one is at fault
  // without quoting its value.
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
    // A pair passes if either half is empty, since no key is then sent to an address. With both
    // set, plain http passes only for a loopback address.
    if (a.key->empty() || a.url->empty() || Url::IsHttps(*a.url) || Url::IsLoopback(*a.url)) continue;
    Refuse(file, a.urlField, std::string("must be an https address: '") + a.keyField + "' is sent only over https");
  }
}

}  // namespace

// One instance for the process, made with the defaults at the first call. The reference is
// mutable, so changes reach later readers.
ServiceSettings& ServiceSettings::Current() {
  static ServiceSettings settings;
  return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
  std::string error;
  const auto text = TextFile::Read(file, &error);
  if (!text) throw LoadError(DataLocation{file.string(), {}, {}, {}, {}}, "cannot be read: " + error);
  const JsonDocument document = JsonDocument::Parse(*text, file.string());
  const DataLocation where{file.string(), {}, {}, {}, {}};
  SettingsFile read;
  FieldReader(document.Root(), where, UnknownKeys::Refused).Read(read);
  // The move empties only `settings` inside `read`; batchSeconds, timeoutMs and proxy are members
  // of their own and stay readable below.
  ServiceSettings settings = std::move(read.settings);
  settings.analyticsBatchSeconds = read.batchSeconds;
  if (read.timeoutMs <= 0) Refuse(file, "requestTimeoutMs", "must be greater than 0");
  // The limit itself is allowed: 600000 passes, 600001 is refused.
  if (read.timeoutMs > kLongestRequestTimeout.count()) {
    Refuse(file, "requestTimeoutMs", "must be at most " + std::to_string(kLongestRequestTimeout.count()));
  }
  settings.requestTimeout = std::chrono::milliseconds(read.timeoutMs);
  // The plain string cannot tell a missing key from an empty one, so the document is asked: a
  // missing key leaves httpProxy unset, while "" sets it to empty, meaning no proxy.
  if (document.Root().Find("httpProxy")) settings.httpProxy = read.proxy;
  if (settings.analyticsBatchSize <= 0) Refuse(file, "analyticsBatchSize", "must be greater than 0");
  RefuseHeaderBreakers(settings, file);
  RefuseKeysInTheClear(settings, file);
  return settings;
}

}  // namespace platform
