#pragma once
// A plain TCP client for the tests that must misbehave as no HTTP library would: trickle
// headers, send endless chunks, lie about lengths, or just hold a connection open. It can also
// connect from another loopback address (127.0.0.2, ...), which the server counts as another
// client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace wg::server::test {

class RawClient {
public:
    RawClient(int port, const char* fromAddress = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, fromAddress, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        int yes = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    // False once the server has closed or reset the connection.
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Sends `bytes` with the request line and headers that carry them as a JSON body.
    bool SendRequest(const std::string& method, const std::string& path,
                     const std::string& body = "", const std::string& token = "") {
        std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        if (method == "POST")
            request +=
                "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
        return Send(request + "\r\n" + body);
    }

    struct Answer {
        int status = 0;  // 0: the connection closed (or the wait ran out) before an answer
        std::string head;
        std::string body;
    };
    // Reads one whole answer (the body by its Content-Length).
    Answer Read(std::chrono::milliseconds wait = std::chrono::seconds(15)) {
        Answer answer;
        auto deadline = std::chrono::steady_clock::now() + wait;
        size_t end;
        while ((end = pending_.find("\r\n\r\n")) == std::string::npos) {
            if (!Fill(deadline)) return answer;
        }
        answer.head = pending_.substr(0, end + 4);
        pending_.erase(0, end + 4);
        size_t length = 0;
        auto at = LowerCase(answer.head).find("\r\ncontent-length:");
        if (at != std::string::npos)
            length = std::strtoul(answer.head.c_str() + at + 17, nullptr, 10);
        while (pending_.size() < length) {
            if (!Fill(deadline)) return answer;
        }
        answer.body = pending_.substr(0, length);
        pending_.erase(0, length);
        answer.status = std::atoi(answer.head.c_str() + 9);
        return answer;
    }
    // Whether the server closes the connection within `wait`, whatever it sends before.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (Fill(deadline)) {
        }
        return closed_;
    }

private:
    static std::string LowerCase(std::string text) {
        for (auto& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // Appends what arrives before the deadline; false on the close or the deadline.
    bool Fill(std::chrono::steady_clock::time_point deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        pending_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string pending_;
};

}  // namespace wg::server::test
