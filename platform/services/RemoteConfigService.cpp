#include "platform/services/RemoteConfigService.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonAnswer.h"
#include "platform/scene/TextFile.h"
#include "platform/services/ServiceSettings.h"

namespace platform {

namespace {

// The back end could not be reached at all (as opposed to answering with an error).
bool Unreachable(const HttpResponse& response) { return response.status == 0; }

std::string Failure(const char* step, const HttpResponse& response) {
  return std::string("Remote configuration: ") + step + " failed" +
         (Unreachable(response) ? ": " + response.error : " with status " + std::to_string(response.status));
}

// The text as a JSON object, or a discarded value.
nlohmann::json ObjectOf(const std::string& text) {
  nlohmann::json value = JsonAnswer::Parse(text);
  return value.is_object() ? std::move(value) : nlohmann::json(nlohmann::json::value_t::discarded);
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

bool RemoteConfigService::IsConnected() const { return !ServiceSettings::Current().remoteConfigUrl.empty(); }

HttpRequest RemoteConfigService::Request(const std::string& path, const nlohmann::json* body) const {
  const ServiceSettings& settings = ServiceSettings::Current();
  HttpRequest request;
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
    engine_.Post([done = std::move(done)] { done(HttpResponse{0, "", "no remote-configuration address is set", HttpFailure::NoConnection}); });
    return;
  }
  engine_.System<HttpClient>().Send(std::move(request), std::move(done));
}

void RemoteConfigService::InitializeAsync(Done done) {
  Send(Request("/status", nullptr), [done = std::move(done)](const HttpResponse& response) {
    done(response.Succeeded() || Unreachable(response) ? std::string() : Failure("initialisation", response));
  });
}

std::string RemoteConfigService::StoredPlayerId() const {
  const auto text = TextFile::Read(PlayerFile());
  if (!text) return {};
  const nlohmann::json stored = ObjectOf(*text);
  return stored.is_object() && stored.value("playerId", nlohmann::json()).is_string() ? stored["playerId"].get<std::string>()
                                                                                       : std::string();
}

void RemoteConfigService::SignInAnonymouslyAsync(Done done) {
  const std::string stored = StoredPlayerId();
  const nlohmann::json body = {{"playerId", stored.empty() ? nlohmann::json() : nlohmann::json(stored)}};
  Send(Request("/signin", &body), [this, stored, done = std::move(done)](const HttpResponse& response) {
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
  const nlohmann::json answer = ObjectOf(response.body);
  if (!answer.is_object() || !answer.value("playerId", nlohmann::json()).is_string() ||
      answer["playerId"].get<std::string>().empty()) {
    return done("Remote configuration: sign-in answered without a player id");
  }
  playerId_ = answer["playerId"].get<std::string>();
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
    nlohmann::json values = ObjectOf(response.body);
    if (values.is_object()) {
      TextFile::Write(CacheFile(), response.body);
      return Deliver(ConfigOrigin::Remote, std::move(values));
    }
  }
  const auto cached = TextFile::Read(CacheFile());
  nlohmann::json values = cached ? ObjectOf(*cached) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (values.is_object()) return Deliver(ConfigOrigin::Cached, std::move(values));
  Deliver(ConfigOrigin::Default, nlohmann::json::object());
}

void RemoteConfigService::Deliver(ConfigOrigin origin, nlohmann::json values) {
  values_ = std::move(values);
  FetchCompleted.Raise(ConfigResponse{origin});
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& otherwise) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

bool RemoteConfigService::GetBool(const std::string& key, bool otherwise) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : otherwise;
}

float RemoteConfigService::GetFloat(const std::string& key, float otherwise) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<float>() : otherwise;
}

}  // namespace platform
