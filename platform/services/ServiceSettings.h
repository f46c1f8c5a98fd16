#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the online services of this run point, and with which keys. Nothing here is built into
// the game: the app fills it from a settings file, tests set it directly. Empty addresses point
// at nothing: analytics then only keeps its file, remote settings see no connection, adverts
// never load. No value of it is ever written to the log or the trace.
struct ServiceSettings {
  // Analytics: batches of events go by POST to the collector.
  std::string analyticsCollectorUrl;
  std::string analyticsKey;
  double analyticsBatchSeconds = 10.0;  // real seconds between batches
  int analyticsBatchSize = 50;

  // Remote configuration: <url>/status, <url>/signin, <url>/config.
  std::string remoteConfigUrl;
  std::string remoteConfigKey;

  // Adverts: <url>/interstitial and <url>/rewarded describe the next advert of each type.
  std::string adsUrl;
  std::vector<std::string> adManagerIds;

  // The spreadsheet import (editor only): <sheetsBaseUrl><sheet id>/values/A2:J, the key in a header.
  std::string sheetsBaseUrl;
  std::string sheetsApiKey;

  // Every request's time limit, and the proxy (unset: the environment's; empty: none).
  static constexpr std::chrono::milliseconds kLongestRequestTimeout{600000};
  std::chrono::milliseconds requestTimeout{10000};
  std::optional<std::string> httpProxy;

  static ServiceSettings& Current();
  // Reads a JSON object of the fields above (by these names; "requestTimeoutMs" for the time
  // limit, at most kLongestRequestTimeout). Refuses a key or manager identifier holding a control
  // character (a line break would start another header), and a key whose address is plain http
  // off this machine. Throws LoadError naming the file and the field it refuses.
  static ServiceSettings Load(const std::filesystem::path& file);
};

}  // namespace platform
