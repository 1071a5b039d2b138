#pragma once
// Test support for the game-services backend: a private temporary folder, HTTP requests through
// libcurl (a real client, not the server's own library), and an in-process server on a free
// loopback port with a clock the test moves.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ServicesServer.h"
#include "tests/support/ScratchFolder.h"

namespace wg::server::test {

// A private folder of its own; the caller removes it.
inline std::filesystem::path MakeTempFolder(const std::string& name) {
    return wg::test::MakeUniqueFolder(name);
}

struct HttpReply {
    long status = 0;  // 0: no answer
    std::string raw;
    nlohmann::json body;
    std::string headers;  // the answer's header lines, as sent
    // A header's value ("" when absent); `name` in the case the server writes it.
    std::string Header(const std::string& name) const {
        auto at = headers.find("\r\n" + name + ": ");
        if (at == std::string::npos) return "";
        at += name.size() + 4;
        return headers.substr(at, headers.find("\r\n", at) - at);
    }
    std::string Code() const {
        return body.is_object() && body.contains("error") ? body["error"].value("code", "") : "";
    }
};

inline HttpReply Http(const std::string& method, const std::string& url,
                      const std::string& body = "", const std::string& token = "",
                      long timeoutMs = 15000) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string auth = "Authorization: Bearer " + token;
    if (!token.empty()) headers = curl_slist_append(headers, auth.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.raw);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(
        curl, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    reply.body = nlohmann::json::parse(reply.raw, nullptr, false);
    return reply;
}

// A signed-in player of a test server.
struct Player {
    std::string id;
    std::string token;
};

// A server on a free loopback port, on SQLite in a fresh folder (or on `database`), with the
// development identity on and a clock that starts at a fixed day.
class TestServer {
public:
    static constexpr int64_t START_MS = 1'800'000'000'000;  // 2027-01-15, mid-day UTC

    // The host, port, database, identity switch and clock in `settings` are overwritten below;
    // other fields, such as the token lifetime, pass through.
    explicit TestServer(std::string database = "", bool developmentIdentity = true,
                        ServerSettings settings = {}) {
        if (database.empty()) {
            folder_ = MakeTempFolder("server");
            database = "sqlite:" + (folder_ / "services.sqlite").string();
        }
        settings.host = "127.0.0.1";
        // Port 0 lets the system pick a free port, so servers can run side by side; Start returns
        // the one chosen.
        settings.port = 0;
        settings.database = database;
        settings.developmentIdentity = developmentIdentity;
        settings.clock = [this] { return now.load(); };
        server_ = std::make_unique<ServicesServer>(settings);
        port_ = server_->Start();
        if (!port_) throw std::runtime_error("the test server could not bind");
    }
    ~TestServer() {
        server_->Stop();
        // The folder is empty when the caller named a database, and that database is left alone.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    HttpReply Get(const std::string& path, const std::string& token = "") const {
        return Http("GET", Url(path), "", token);
    }
    HttpReply Post(const std::string& path, const nlohmann::json& body,
                   const std::string& token = "") const {
        return Http("POST", Url(path), body.dump(), token);
    }

    // Signs the development account in with a one-time code.
    Player SignIn(const std::string& account) const {
        // Each call opens a new session. EXPECT is used because ASSERT cannot appear in a function
        // that returns a value.
        auto code = Post("/v1/dev/code", {{"account", account}});
        EXPECT_EQ(code.status, 200) << code.raw;
        auto signin = Post("/v1/auth/signin",
                           {{"provider", "googleplay"}, {"code", code.body.value("code", "")}});
        EXPECT_EQ(signin.status, 200) << signin.raw;
        return {signin.body.value("playerId", ""), signin.body.value("sessionToken", "")};
    }

    // Milliseconds. Atomic because server threads read it while the test writes, and declared
    // before the server so that it outlives it.
    std::atomic<int64_t> now{START_MS};

private:
    std::filesystem::path folder_;
    std::unique_ptr<ServicesServer> server_;
    int port_ = 0;
};

}  // namespace wg::server::test
