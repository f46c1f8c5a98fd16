/*
 * Escapes text for use in a path and answers questions about an address by cutting out its scheme
 * or host as text, with no name lookup.
 */
#include "platform/net/Url.h"

#include <cctype>

namespace platform {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters: std::tolower is undefined for negative values, which bytes above 127 can be
  // as plain char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The host of "scheme://[user@]host[:port][/...]", lower case; brackets kept for IPv6.
std::string HostOf(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return {};
  std::string_view authority = url.substr(schemeEnd + 3);
  // The path, query and fragment go first, so an '@' or ':' in them cannot be mistaken for part of
  // the host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  // "[::1]:8080" gives "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host comes
  // out empty.
  if (authority.starts_with("[")) return Lower(authority.substr(0, authority.find(']') + 1));
  return Lower(authority.substr(0, authority.find(':')));
}

// 127.0.0.1 and the rest of 127/8, written as numbers (127.0.0.1.example is not).
bool IsLoopbackV4(const std::string& host) {
  if (!host.starts_with("127.")) return false;
  for (const char c : host) {
    if (c != '.' && !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::string Url::PathSegment(std::string_view text) {
  static const char* const digits = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '~') {
      escaped += c;
    } else {
      escaped += '%';
      // High half first: '/' is 0x2F and becomes "%2F".
      escaped += digits[byte >> 4];
      escaped += digits[byte & 0xF];
    }
  }
  return escaped;
}

bool Url::IsHttps(std::string_view url) { return Lower(url.substr(0, 8)) == "https://"; }

bool Url::IsLoopback(std::string_view url) {
  const std::string host = HostOf(url);
  return host == "localhost" || host == "[::1]" || IsLoopbackV4(host);
}

}  // namespace platform
