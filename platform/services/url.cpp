/*
 * Splits an absolute web address into scheme, host, port and path by plain text search, then
 * answers questions about the result. ParseHttpUrl is the gate: the security check and the log
 * form both start from its parts, so an address it refuses is neither accepted nor echoed. The
 * loopback test looks only at the host's spelling and resolves no names. No state is kept between
 * calls.
 */
#include "platform/services/url.h"

#include <algorithm>
#include <cctype>

namespace plat {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<UrlParts> ParseHttpUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, sep));
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(sep + 3);
    const auto slash = rest.find_first_of("/?#");
    // With no delimiter, slash is npos and the authority is all of the rest.
    std::string_view authority = rest.substr(0, slash);
    parts.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    // A query or fragment may follow the host directly: "?q=1" becomes "/?q=1".
    if (parts.path[0] != '/') parts.path = "/" + parts.path;
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:8080" the host is "::1" and the text after the bracket is ":8080".
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    if (!port.empty()) {
        // At most five digits reach std::stoi, so it can neither throw nor overflow; 99999 gets
        // through here and fails the range check below.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        parts.port = std::stoi(std::string(port));
        if (parts.port <= 0 || parts.port > 65535) return std::nullopt;
    }
    parts.host = Lower(host);
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "::1") return true;
    // 127.0.0.0/8, written as a dotted quad.
    if (h.rfind("127.", 0) != 0) return false;
    int dots = 0;
    // Digits and dots only, so a name that merely begins with "127." is refused.
    for (char c : h) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    return dots == 3;
}

bool IsSecureOrLoopbackUrl(std::string_view url) {
    auto parts = ParseHttpUrl(url);
    if (!parts) return false;
    return parts->scheme == "https" || IsLoopbackHost(parts->host);
}

std::string RedactUrl(std::string_view url) {
    auto parts = ParseHttpUrl(url);
    if (!parts) return "<invalid address>";
    std::string out = parts->scheme + "://" + parts->host;
    if (parts->port) out += ":" + std::to_string(parts->port);
    return out + "/…";
}

std::string RedactSecret(std::string_view secret) {
    if (secret.empty()) return "<empty>";
    // Under 12 characters nothing of the secret is shown, as four would give away too much: 11
    // characters give "…(11 chars)".
    const std::size_t shown = secret.size() >= 12 ? 4 : 0;
    return std::string(secret.substr(0, shown)) + "…(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace plat
