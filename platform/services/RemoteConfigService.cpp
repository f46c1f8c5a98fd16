/*
 * Signs a player in and fetches configuration values from a back end, falling back to stored files
 * when it cannot be reached. Requests are built by Request and go out through Send, whose
 * callbacks interpret the answers. Sign-in sets playerId_, which FetchConfigs puts in its body, so
 * a fetch made before sign-in carries a null id. Each fetch ends in Deliver, which replaces
 * values_, the document the typed lookups read, and then raises FetchCompleted.
 */
#include "platform/services/RemoteConfigService.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/TextFile.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

namespace {

// The back end could not be reached at all (as opposed to answering with an error).
bool Unreachable(const HttpResponse& response) { return response.status == 0; }

// Status 503 gives "failed with status 503"; status 0 has no meaning to a reader, so the
// transport's error text takes its place.
std::string Failure(const char* step, const HttpResponse& response) {
  return std::string("Remote configuration: ") + step + " failed" +
         (Unreachable(response) ? ": " + response.error : " with status " + std::to_string(response.status));
}

struct PlayerRecord {
  std::string playerId;
  void DeclareFields(FieldVisitor& f) { f("playerId", playerId); }
};

// The values of the answer or the file, or nothing: the service ends a fetch without a word.
std::optional<JsonDocument> ValuesOf(std::string_view text, const std::string& source) {
  try {
    return RemoteConfigService::ReadValues(text, source);
  } catch (const LoadError&) {
    return std::nullopt;
  }
}

// An unreadable record counts as no id: from the player file that makes sign-in ask for a new one,
// from the back end's answer it makes sign-in fail.
std::string PlayerIdOf(std::string_view text, const std::string& source) {
  try {
    return RemoteConfigService::ReadPlayerId(text, source);
  } catch (const LoadError&) {
    return {};
  }
}

}  // namespace

RemoteConfigService::RemoteConfigService(Engine& engine) : engine_(engine) {}

RemoteConfigService& RemoteConfigService::Shared() { return Engine::Current().System<RemoteConfigService>(); }

std::filesystem::path RemoteConfigService::CacheFile() {
  return Device::PersistentDataFolder() / "remote-config" / "config.json";
}

std::filesystem::path RemoteConfigService::PlayerFile() {
  return Device::PersistentDataFolder() / "remote-config" / "player.json";
}

// Looks only at the setting; no request is made to find out whether the back end answers.
bool RemoteConfigService::IsConnected() const { return !ServiceSettings::Current().remoteConfigUrl.empty(); }

// A null `body` leaves the request's default method. The body is turned into text here, so the
// pointer need only be valid during the call and callers can pass a local.
HttpRequest RemoteConfigService::Request(const std::string& path, const nlohmann::json* body) const {
  const ServiceSettings& settings = ServiceSettings::Current();
  HttpRequest request;
  // The parts are joined as they stand, and each path brings its own leading slash, so the address
  // should not end in one.
  request.url = settings.remoteConfigUrl + path;
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  if (!settings.remoteConfigKey.empty()) request.headers.emplace_back("Authorization", "Bearer " + settings.remoteConfigKey);
  if (body) {
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body->dump();
  }
  return request;
}

// Without an address nothing goes out: the answer is a failure to reach it, delivered in a
// main-thread task like any other.
void RemoteConfigService::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  if (!IsConnected()) {
    // Status 0 is what Unreachable tests for, so a missing address takes the same offline paths as
    // a dead connection.
    engine_.Post([done = std::move(done)] { done(HttpResponse{0, "", "no remote-configuration address is set", HttpFailure::NoConnection}); });
    return;
  }
  engine_.System<HttpClient>().Send(std::move(request), std::move(done));
}

void RemoteConfigService::InitializeAsync(Done done) {
  Send(Request("/status", nullptr), [done = std::move(done)](const HttpResponse& response) {
    // An empty text means success: a back end that cannot be reached passes, one that answers with
    // status 500 does not.
    done(response.Succeeded() || Unreachable(response) ? std::string() : Failure("initialisation", response));
  });
}

std::string RemoteConfigService::StoredPlayerId() const {
  const auto text = TextFile::Read(PlayerFile());
  if (!text) return {};
  return PlayerIdOf(*text, PlayerFile().string());
}

void RemoteConfigService::SignInAnonymouslyAsync(Done done) {
  const std::string stored = StoredPlayerId();
  // A null id tells the back end that this player has none yet.
  const nlohmann::json body = {{"playerId", stored.empty() ? nlohmann::json() : nlohmann::json(stored)}};
  Send(Request("/signin", &body), [this, stored, done = std::move(done)](const HttpResponse& response) {
    // Only silence lets the stored id stand. An answer with an error status goes on to SignedIn
    // and fails the sign-in, even with a stored id.
    if (Unreachable(response) && !stored.empty()) {
      playerId_ = stored;
      signedIn_ = true;
      done({});
      return;
    }
    SignedIn(response, done);
  });
}

void RemoteConfigService::SignedIn(const HttpResponse& response, const Done& done) {
  if (!response.Succeeded()) return done(Failure("sign-in", response));
  const std::string playerId = PlayerIdOf(response.body, "the sign-in answer");
  // A good status without a usable id is still a failure, and leaves playerId_, signedIn_ and the
  // player file as they were.
  if (playerId.empty()) return done("Remote configuration: sign-in answered without a player id");
  // The state is set before `done` runs, so the callback can call FetchConfigs at once and send
  // this id.
  playerId_ = playerId;
  signedIn_ = true;
  TextFile::Write(PlayerFile(), nlohmann::json{{"playerId", playerId_}}.dump());
  done({});
}

void RemoteConfigService::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
  const nlohmann::json body = {{"playerId", playerId_.empty() ? nlohmann::json() : nlohmann::json(playerId_)},
                               {"userAttributes", userAttributes},
                               {"appAttributes", appAttributes}};
  Send(Request("/config", &body), [this](const HttpResponse& response) { Fetched(response); });
}

void RemoteConfigService::Fetched(const HttpResponse& response) {
  if (response.Succeeded()) {
    // The answer is checked before it is written, so a malformed one cannot replace the last good
    // cache file; it falls through to that file instead.
    if (std::optional<JsonDocument> values = ValuesOf(response.body, "the configuration answer")) {
      TextFile::Write(CacheFile(), response.body);
      return Deliver(ConfigOrigin::Remote, std::move(*values));
    }
  }
  const auto cached = TextFile::Read(CacheFile());
  // The cache goes through the same checks as an answer, since the file may have been damaged or
  // edited since it was written.
  std::optional<JsonDocument> values = cached ? ValuesOf(*cached, CacheFile().string()) : std::nullopt;
  if (values) return Deliver(ConfigOrigin::Cached, std::move(*values));
  // The empty document also replaces the values of an earlier fetch, so lookups then give their
  // defaults instead of old values under the origin Default.
  Deliver(ConfigOrigin::Default, JsonDocument());
}

JsonDocument RemoteConfigService::ReadValues(std::string_view text, const std::string& source) {
  JsonDocument document = JsonDocument::Parse(text, source);
  const DataLocation where{source, {}, {}, {}, {}};
  const JsonValue root = document.Root();
  if (!root.IsObject()) RefuseValue(where, "an object of values by key", root);
  for (const auto& [key, value] : root.Fields()) {
    // Called for its range check alone; the result is unused. It refuses a number such as 1e39,
    // beyond the largest float of about 3.4e38, which GetFloat could not convert. Numbers nested
    // deeper are not checked, and GetFloat does not reach them.
    if (value.IsNumber()) ReadFloat(value, AtKey(where, std::string(key)));
  }
  return document;
}

std::string RemoteConfigService::ReadPlayerId(std::string_view text, const std::string& source) {
  // Unknown keys are skipped so that the back end can add fields to its answer without breaking
  // sign-in.
  return ReadRecord<PlayerRecord>(text, source, UnknownKeys::Skipped).playerId;
}

void RemoteConfigService::Deliver(ConfigOrigin origin, JsonDocument values) {
  // Stored before the event is raised, so that a listener's lookups already see the new values.
  values_ = std::move(values);
  FetchCompleted.Raise(ConfigResponse{origin});
}

std::optional<JsonValue> RemoteConfigService::Value(const std::string& key) const { return values_.Root().Find(key); }

std::string RemoteConfigService::GetString(const std::string& key, const std::string& otherwise) const {
  const std::optional<JsonValue> value = Value(key);
  // Types are not converted: the number 5 read as a string gives `otherwise`, not "5". The other
  // lookups keep the same rule.
  return value && value->IsString() ? std::string(value->String()) : otherwise;
}

bool RemoteConfigService::GetBool(const std::string& key, bool otherwise) const {
  const std::optional<JsonValue> value = Value(key);
  return value && value->IsBool() ? value->Bool() : otherwise;
}

float RemoteConfigService::GetFloat(const std::string& key, float otherwise) const {
  const std::optional<JsonValue> value = Value(key);
  // The narrowing cannot overflow for fetched values, because ReadValues has refused numbers
  // outside the float range.
  return value && value->IsNumber() ? static_cast<float>(value->Number()) : otherwise;
}

}  // namespace platform
