#pragma once
// Who sent a request: the connection's peer, or, when that peer is a trusted proxy, the client
// it names in X-Forwarded-For. Each proxy appends the address it received the request from, so
// the list is read from the right, past the trusted proxies; what lies further left was written
// by the client itself and is believed by no one.
#include <string>
#include <vector>

namespace wg::server {

// `peer` and the trusted addresses in the text form boost::asio gives them. A header that does
// not parse keeps the last address that did (at worst the proxy's own).
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies);

bool IsTrustedProxy(const std::string& address, const std::vector<std::string>& trustedProxies);

}  // namespace wg::server
