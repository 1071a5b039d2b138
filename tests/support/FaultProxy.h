#pragma once
// A loopback HTTP proxy between a client and a real server that fails on demand: it forwards
// each request, or refuses it (closes the connection unanswered), hangs (holds the connection
// until the client gives up), answers 500 without forwarding, or forwards and then answers 500
// (the server applied the request; its answer is lost). A test switches the fault at run time,
// for every request or for the next few requests to one path.
//
// One request per connection: the proxy answers with "Connection: close", so every request the
// client makes comes through here on its own connection and meets the fault in force then.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace wg::test {

enum class ProxyFault { None, Refuse, Hang, Status500, ForwardThen500 };

class FaultProxy {
public:
    explicit FaultProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 64) != 0)
            throw std::runtime_error("the fault proxy cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~FaultProxy() {
        stopping_ = true;
        acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (auto& t : connections)
            t.join();
        ::close(listener_);
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The fault for every request that no path rule catches.
    void SetFault(ProxyFault fault) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
    }
    // The fault for the next `count` requests whose path starts with `pathPrefix` (-1: until it
    // is set again). A later rule for the same prefix replaces the earlier one.
    void SetFault(const std::string& pathPrefix, ProxyFault fault, int count = -1) {
        std::lock_guard lock(mutex_);
        rules_[pathPrefix] = {fault, count};
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        fault_ = ProxyFault::None;
        rules_.clear();
    }
    // Requests seen whose path starts with `pathPrefix`, and how many of them met `fault`.
    int Requests(const std::string& pathPrefix, std::optional<ProxyFault> fault = {}) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, met] : seen_)
            if (path.rfind(pathPrefix, 0) == 0 && (!fault || met == *fault)) ++n;
        return n;
    }

private:
    struct Rule {
        ProxyFault fault;
        int remaining;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    void Accept() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, client] {
                Serve(client);
                ::close(client);
            });
        }
    }

    ProxyFault FaultFor(const std::string& path) {
        std::lock_guard lock(mutex_);
        ProxyFault fault = fault_;
        size_t longest = 0;
        Rule* chosen = nullptr;
        for (auto& [prefix, rule] : rules_) {
            if (rule.remaining != 0 && path.rfind(prefix, 0) == 0 && prefix.size() >= longest) {
                longest = prefix.size();
                chosen = &rule;
            }
        }
        if (chosen) {
            fault = chosen->fault;
            if (chosen->remaining > 0) --chosen->remaining;
        }
        seen_.emplace_back(path, fault);
        return fault;
    }

    // Reads one whole request (head and Content-Length body); empty when the client went away.
    std::string ReadRequest(int socket) {
        std::string data;
        char buffer[16384];
        size_t headEnd = std::string::npos;
        size_t wanted = 0;
        while (!stopping_) {
            if (headEnd != std::string::npos && data.size() >= wanted) return data;
            pollfd p{socket, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) return {};
            data.append(buffer, static_cast<size_t>(got));
            if (headEnd == std::string::npos &&
                (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                wanted = headEnd + 4 + ContentLength(data.substr(0, headEnd));
            }
        }
        return {};
    }

    static size_t ContentLength(const std::string& head) {
        std::string lower = head;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t at = lower.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
    }

    // The request with its own "Connection: close" in place of the client's connection header.
    static std::string CloseAfter(const std::string& request) {
        size_t headEnd = request.find("\r\n\r\n");
        std::string head = request.substr(0, headEnd);
        std::string out;
        size_t start = 0;
        while (start <= head.size()) {
            size_t end = head.find("\r\n", start);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(start, end - start);
            std::string lower = line;
            for (auto& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.rfind("connection:", 0) != 0) out += line + "\r\n";
            start = end + 2;
        }
        return out + "Connection: close\r\n\r\n" + request.substr(headEnd + 4);
    }

    static bool SendAll(int socket, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // The upstream's whole answer (it closes after it), or empty when it could not be reached.
    std::string Forward(const std::string& request) {
        int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(upstreamPort_);
        std::string answer;
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            SendAll(upstream, CloseAfter(request))) {
            char buffer[16384];
            ssize_t got;
            while ((got = ::recv(upstream, buffer, sizeof buffer, 0)) > 0)
                answer.append(buffer, static_cast<size_t>(got));
        }
        ::close(upstream);
        return answer;
    }

    static std::string Answer500() {
        std::string body =
            R"({"error":{"code":"internal","message":"the fault proxy answered 500"}})";
        return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
               "Connection: close\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    void Serve(int client) {
        std::string request = ReadRequest(client);
        if (request.empty()) return;
        size_t pathStart = request.find(' ') + 1;
        std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        switch (FaultFor(path)) {
            case ProxyFault::Refuse:
                return;
            case ProxyFault::Hang: {
                // Until the client hangs up or the proxy stops.
                char byte;
                while (!stopping_) {
                    pollfd p{client, POLLIN, 0};
                    if (::poll(&p, 1, 20) > 0 && ::recv(client, &byte, 1, 0) <= 0) return;
                }
                return;
            }
            case ProxyFault::Status500:
                SendAll(client, Answer500());
                return;
            case ProxyFault::ForwardThen500:
                Forward(request);
                SendAll(client, Answer500());
                return;
            case ProxyFault::None:
                SendAll(client, Forward(request));
                return;
        }
    }

    int upstreamPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    ProxyFault fault_ = ProxyFault::None;
    std::map<std::string, Rule> rules_;
    std::vector<std::pair<std::string, ProxyFault>> seen_;
};

}  // namespace wg::test
