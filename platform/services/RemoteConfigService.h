#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/scene/JsonDocument.h"
#include "platform/services/ConfigResponse.h"

namespace platform {

class Engine;
struct HttpRequest;
struct HttpResponse;

// The remote-configuration service of a run, against the address in ServiceSettings:
//  - GET <url>/status initialises it; a back end that answers with an error fails that, one that
//    cannot be reached lets it finish offline;
//  - POST <url>/signin {"playerId": <stored id or null>} answers {"playerId": "..."}, which is
//    stored in the persistent folder; with a stored id, an unreachable back end keeps it;
//  - POST <url>/config {"playerId", "userAttributes", "appAttributes"} answers a JSON object of
//    values, which replaces the cache file; a failed fetch falls back to that file (origin
//    cached), or to nothing (origin default).
// Every step answers on the main thread, in the input phase; fetch results through FetchCompleted.
class RemoteConfigService final : public EngineSystem {
 public:
  static constexpr SystemPlace kPlace = SystemPlace::RemoteConfig;
  // The failure's text; empty on success.
  using Done = std::function<void(const std::string& failure)>;

  explicit RemoteConfigService(Engine& engine);

  // The shared instance of the current engine.
  static RemoteConfigService& Shared();

  // A connection is reported while an address is set.
  bool IsConnected() const;
  void InitializeAsync(Done done);
  // Signed in during this run (a level reload finds it so).
  bool IsSignedIn() const { return signedIn_; }
  void SignInAnonymouslyAsync(Done done);
  const std::string& PlayerId() const { return playerId_; }

  // Raised on the main thread once for every fetch, with the origin of what it delivered.
  Event<const ConfigResponse&> FetchCompleted;
  void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

  // Lookups in the latest result; a missing key, or a value of another type, gives `otherwise`.
  std::string GetString(const std::string& key, const std::string& otherwise) const;
  bool GetBool(const std::string& key, bool otherwise) const;
  float GetFloat(const std::string& key, float otherwise) const;

  static std::filesystem::path CacheFile();
  static std::filesystem::path PlayerFile();

  // A fetch's values (an answer or the cache file): an object by key, its numbers within the
  // float range. Throws LoadError naming `source`.
  static JsonDocument ReadValues(std::string_view text, const std::string& source);
  // The "playerId" of a sign-in answer or the player file, other keys skipped; "" for none.
  // Throws LoadError naming `source`.
  static std::string ReadPlayerId(std::string_view text, const std::string& source);

  void OnPhase(EnginePhase) override {}

 private:
  HttpRequest Request(const std::string& path, const nlohmann::json* body) const;
  void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
  void Deliver(ConfigOrigin origin, JsonDocument values);
  // The latest result's value of that key, or nothing.
  std::optional<JsonValue> Value(const std::string& key) const;
  void Fetched(const HttpResponse& response);
  void SignedIn(const HttpResponse& response, const Done& done);
  std::string StoredPlayerId() const;

  Engine& engine_;
  bool signedIn_ = false;
  std::string playerId_;
  JsonDocument values_;
};

}  // namespace platform
