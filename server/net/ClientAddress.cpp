/*
 * Starts from the peer and steps leftwards through the forwarded list while the address accepted
 * so far is trusted, comparing addresses as text.
 */
#include "server/net/ClientAddress.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

namespace wg::server {

bool IsTrustedProxy(const std::string& address, const std::vector<std::string>& trustedProxies) {
    return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
}

std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
    std::string client = peer;
    size_t end = forwardedFor.size();
    // With P and Q trusted, peer P and header "A, B, Q" give P, Q, then B, which ends the walk.
    while (IsTrustedProxy(client, trustedProxies) && end > 0) {
        size_t comma = forwardedFor.rfind(',', end - 1);
        size_t start = comma == std::string::npos ? 0 : comma + 1;
        std::string item = forwardedFor.substr(start, end - start);
        // A blank item becomes empty, fails to parse and ends the walk.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        boost::system::error_code error;
        auto address = boost::asio::ip::make_address(item, error);
        if (error) break;
        // Rewritten in boost's own form so the next trust check can match.
        client = address.to_string();
        if (comma == std::string::npos) break;
        end = comma;
    }
    return client;
}

}  // namespace wg::server
