#pragma once
// The little URL checking the services need: scheme and host of an absolute http(s) URL,
// whether the host is this machine, and a redacted form for logs.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct UrlParts {
    std::string scheme;  // lower case: "http" or "https"
    std::string host;    // lower case, without brackets for IPv6
    int port = 0;        // 0 when not given
    std::string path;    // from the first '/', query included; "/" when empty
};

// Parses "http://host[:port]/path" or https; anything else (other schemes, spaces or control
// characters, user info, an empty host) gives nothing.
std::optional<UrlParts> ParseHttpUrl(std::string_view url);
bool IsLoopbackHost(std::string_view host);
// https anywhere, or http to this machine: what the services accept to talk to.
bool IsSecureOrLoopbackUrl(std::string_view url);
// "https://host/…" — scheme and host only, for log lines (paths and queries may carry keys).
std::string RedactUrl(std::string_view url);
// "abcd…(32 chars)" — enough to tell two settings apart, never the secret itself.
std::string RedactSecret(std::string_view secret);

}  // namespace plat
