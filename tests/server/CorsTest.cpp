// Calls from pages on other origins: allowed only for the origins the operator names, with the
// origin echoed (never "*"), preflights answered, and nothing for anyone else or by default.
#include <map>

#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

// Sends requests with a chosen Origin header and checks which access-control headers come back.
// Ask makes one request with libcurl and gathers the status and headers into an Answer, dropping
// the body. The first two tests compare Answers from servers with and without allowed origins; the
// last one only parses the setting and starts no server.
struct Answer {
    long status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
};

// A browser's request as curl makes it: `origin` and, for a preflight, the method asked for.
Answer Ask(const TestServer& server, const std::string& method, const std::string& path,
           const std::string& origin, const std::string& preflightFor = "") {
    Answer answer;
    CURL* curl = curl_easy_init();
    const std::string url = server.Url(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 15000L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl doesn't copy this list, so it must live until the transfer is over and is freed only
    // after that.
    curl_slist* headers = curl_slist_append(nullptr, ("Origin: " + origin).c_str());
    if (!preflightFor.empty()) {
        headers =
            curl_slist_append(headers, ("Access-Control-Request-Method: " + preflightFor).c_str());
        headers = curl_slist_append(headers,
                                    "Access-Control-Request-Headers: authorization, content-type");
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    // The unary plus turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs. libcurl hands the HEADERDATA pointer back as `out`.
    curl_easy_setopt(
        curl, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            // The data has no terminating zero, so its length must come from the two sizes.
            std::string line(data, size * count);
            if (auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // Header names ignore case, so lowering them lets the tests look them up by one
                // spelling.
                for (char& c : name)
                    c = static_cast<char>(std::tolower(c));
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                // For an empty value the search returns npos, and npos + 1 wraps to 0, so the
                // whole rest is erased.
                value.erase(value.find_last_not_of("\r\n ") + 1);
                (*static_cast<std::map<std::string, std::string>*>(out))[name] = value;
            }
            // Any other count would make libcurl abort the transfer.
            return size * count;
        });
    // Without a write callback libcurl would print the body to standard output.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char*, size_t size, size_t count, void*) { return size * count; });
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

const char* PAGE = "http://127.0.0.1:8080";

TEST(Cors, AnAllowedOriginIsEchoedAndItsPreflightAnswered) {
    ServerSettings settings;
    settings.allowedOrigins = {PAGE, "https://play.example.org"};
    TestServer server("", true, settings);

    Answer preflight = Ask(server, "OPTIONS", "/v1/cloud/save", PAGE, "POST");
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.headers["access-control-allow-origin"], PAGE);
    EXPECT_NE(preflight.headers["access-control-allow-methods"].find("POST"), std::string::npos);
    EXPECT_NE(preflight.headers["access-control-allow-headers"].find("Authorization"),
              std::string::npos);
    EXPECT_EQ(preflight.headers.count("access-control-allow-credentials"), 0u);

    Answer health = Ask(server, "GET", "/v1/health", PAGE);
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.headers["access-control-allow-origin"], PAGE);
    // Tells caches that the answer depends on the asking origin, so one origin's copy isn't served
    // to another.
    EXPECT_EQ(health.headers["vary"], "Origin");
}

TEST(Cors, OtherOriginsAndADefaultServerGetNoPermission) {
    ServerSettings settings;
    settings.allowedOrigins = {PAGE};
    TestServer allowing("", true, settings);
    TestServer byDefault;
    for (const TestServer* server : {&allowing, &byDefault}) {
        // The first origin differs from the allowed one only in its port, so a match on the host
        // alone would fail here. Browsers send "null" for an origin they won't name, such as a
        // sandboxed page.
        for (const char* origin : {"http://127.0.0.1:8081", "http://evil.example", "null"}) {
            Answer preflight = Ask(*server, "OPTIONS", "/v1/cloud/save", origin, "POST");
            EXPECT_NE(preflight.status, 204) << origin;
            // Uses count because operator[] would add the missing header to the map.
            EXPECT_EQ(preflight.headers.count("access-control-allow-origin"), 0u) << origin;
            Answer health = Ask(*server, "GET", "/v1/health", origin);
            EXPECT_EQ(health.status, 200)
                << origin;  // the answer is there; the page may not read it
            EXPECT_EQ(health.headers.count("access-control-allow-origin"), 0u) << origin;
        }
    }
}

TEST(Cors, TheSettingTakesExactOriginsOnly) {
    struct Case {
        const char* value;
        bool accepted;
    };
    // A list is refused as a whole for one bad part; the trailing comma in the last case leaves an
    // empty origin.
    for (const Case& c : {Case{"https://play.example.org", true},
                          Case{"http://127.0.0.1:8080,https://a.example", true}, Case{"*", false},
                          Case{"https://a.example/path", false}, Case{"a.example", false},
                          Case{"https://a.example,", false}}) {
        std::string error;
        // The lookup returns null for every name, so only the argument list can supply the value.
        auto parsed = ParseServerSettings(
            {"--allowed-origins", c.value}, [](const char*) -> const char* { return nullptr; },
            error);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.value << ": " << error;
    }
}

}  // namespace
}  // namespace wg::server::test
