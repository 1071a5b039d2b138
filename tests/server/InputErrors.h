/*
 * Starts one server on the given database, signs a player in and posts a table of requests to it
 * one after the other, checking the status, the error code and, where a row asks for it, a phrase
 * of the message. The rows share that server and its store, so their order matters: a token has to
 * succeed once before its second use can be refused as a replay. The saves that succeed leave
 * values behind, and the reads after the loop check them. The last step signs in twice with
 * untouched claims to see which player they lead to.
 */
#pragma once
// Inputs that were once answered wrongly (a 500 for a client's typing mistake, a value quietly
// stored as something else, a token accepted that should not be), as one table run on either
// store.
#include <fstream>

#include "server/auth/Jwt.h"
#include "server/auth/TokenCrypto.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {

inline void ExpectWrongInputsAnsweredRightly(const std::string& database) {
    using nlohmann::json;
    auto folder = MakeTempFolder("inputs");
    const RsaKey apple = RsaKey::Generate();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the server is constructed. It holds the public half alone; the tokens below
    // are signed with the private half.
    std::ofstream(folder / "apple.pem") << apple.PublicPem();
    ServerSettings settings;
    settings.appleKeyFile = folder / "apple.pem";
    TestServer server(database, true, settings);
    const Player player = server.SignIn("typist");
    // Token times are in seconds and count from the fixture's start time, so the rows do not
    // depend on the machine's clock.
    const int64_t nowS = TestServer::START_MS / 1000;

    // Starts from claims that are valid as they stand and overwrites or adds the ones in
    // `changes`, so a refusal comes from the changed claim. Every call draws a new random jti, so
    // two tokens with the same subject are still different tokens.
    auto token = [&](json changes) {
        json claims = {{"iss", "https://appleid.apple.com"},
                       {"aud", "com.wordgarden.game"},
                       {"sub", "apple-user-1"},
                       {"iat", nowS - 10},
                       {"exp", nowS + 600},
                       {"jti", RandomHex(8)}};
        for (auto& [name, value] : changes.items())
            claims[name] = value;
        return json{{"provider", "apple"}, {"identityToken", SignJwt(claims, apple)}}.dump();
    };
    // Wraps one event in an array, which is why the messages expected below speak of events[0].
    auto event = [](json changes) {
        json e = {{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", false}};
        for (auto& [name, value] : changes.items())
            e[name] = value;
        return json{{"events", {e}}}.dump();
    };
    // Twenty entries of the longest text, each byte a control character written as \u0001:
    // the largest body a valid save can be.
    json largest = json::array();
    // dump() writes the byte 0x01 as six characters, so one value takes 4096 * 6 = 24,576 bytes
    // and the twenty take 491,520, keys and punctuation not counted.
    for (int i = 0; i < 20; ++i)
        largest.push_back({{"key", "Text" + std::to_string(i)},
                           {"type", "string"},
                           {"value", std::string(4096, '\x01')}});
    // Made once and kept, because the two rows that use it must send the same jti; calling token()
    // in each row would give two fresh tokens and no replay.
    const std::string replayed = token({{"sub", "apple-user-2"}});

    struct Case {
        const char* what;
        std::string path;
        // A std::string and not a const char*, because one body carries a NUL in the middle.
        std::string body;
        long status;
        // "" where the answer should carry no error code, as in the rows that expect 200.
        const char* code;
        const char* mentions;  // in the message; "" for any
        std::string contentType = "application/json";
    };
    // Strings with a NUL are built with their length (12 + 1 + 4 = 17, and 1 + 7 = 8); without it
    // they would end at the NUL and the row would send something else. The two floats lie on
    // either side of a rounding edge: 3.4028235e+38 read as a double is slightly above the largest
    // float but rounds to it, while 3.4028236e+38 is too far above to round back.
    const Case cases[] = {
        {"an event name that is a number", "/v1/analytics/events", event({{"name", 5}}), 400,
         "bad_request", "events[0].name"},
        {"a rewarded flag that is a text", "/v1/analytics/events", event({{"rewarded", "yes"}}),
         400, "bad_request", "events[0].rewarded"},
        {"an event that is not an object", "/v1/analytics/events", R"({"events": [7]})", 400,
         "bad_request", "events[0]"},
        {"a provider that is a number", "/v1/auth/signin", R"({"provider": 5})", 400, "bad_request",
         "provider"},
        {"an identity token whose issuer is a number", "/v1/auth/signin", token({{"iss", 5}}), 401,
         "signin_refused", "issuer"},
        {"an identity token whose times are texts", "/v1/auth/signin", token({{"iat", "now"}}), 401,
         "signin_refused", "times"},
        {"an identity token issued an hour from now", "/v1/auth/signin",
         token({{"iat", nowS + 3600}}), 401, "signin_refused", "not valid yet"},
        {"an identity token valid only from an hour on", "/v1/auth/signin",
         token({{"nbf", nowS + 3600}}), 401, "signin_refused", "not valid yet"},
        {"a subject with a NUL and more after it", "/v1/auth/signin",
         token({{"sub", std::string("apple-user-1\0tail", 17)}}), 401, "signin_refused",
         "control characters"},
        {"a subject with a line break", "/v1/auth/signin", token({{"sub", "apple\nuser"}}), 401,
         "signin_refused", "control characters"},
        {"an identity token, first use", "/v1/auth/signin", replayed, 200, "", ""},
        {"the same identity token again", "/v1/auth/signin", replayed, 401, "signin_refused",
         "already used"},
        {"a NUL and bytes after the JSON", "/v1/cloud/save",
         std::string(R"({"entries": [{"key": "A", "type": "int", "value": 1}]})") +
             std::string("\0garbage", 8),
         400, "bad_request", ""},
        {"bytes after the JSON", "/v1/cloud/save",
         R"({"entries": [{"key": "A", "type": "int", "value": 1}]} {})", 400, "bad_request", ""},
        {"a body that says it is a form", "/v1/cloud/save",
         R"({"entries": [{"key": "A", "type": "int", "value": 1}]})", 415, "unsupported_media_type",
         "application/json", "application/x-www-form-urlencoded"},
        {"JSON with a charset", "/v1/cloud/save",
         R"({"entries": [{"key": "A", "type": "int", "value": 1}]})", 200, "", "",
         "Application/JSON; charset=utf-8"},
        {"the largest float, as the server writes it", "/v1/cloud/save",
         R"({"entries": [{"key": "Big", "type": "float", "value": 3.4028235e+38}]})", 200, "", ""},
        {"a float past the largest", "/v1/cloud/save",
         R"({"entries": [{"key": "Big", "type": "float", "value": 3.4028236e+38}]})", 400,
         "validation_failed", ""},
        {"twenty of the longest texts", "/v1/cloud/save", json{{"entries", largest}}.dump(), 200,
         "", ""},
    };
    for (const auto& c : cases) {
        HttpReply reply;
        {
            CURL* curl = curl_easy_init();
            // libcurl copies the URL, so this temporary may go, but it does not copy the body set
            // next, which stays alive in `cases`.
            curl_easy_setopt(curl, CURLOPT_URL, server.Url(c.path).c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, c.body.c_str());
            // Without a size libcurl measures the body with strlen, which would cut off the NUL
            // and the bytes after it and turn that row into a valid save.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(c.body.size()));
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 15000L);
            std::string type = "Content-Type: " + c.contentType;
            std::string auth = "Authorization: Bearer " + player.token;
            curl_slist* headers = curl_slist_append(nullptr, type.c_str());
            headers = curl_slist_append(headers, auth.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.raw);
            curl_easy_setopt(
                curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
                    // libcurl may deliver one reply in several pieces, hence the append; returning
                    // any other count than the one received would abort the transfer.
                    static_cast<std::string*>(out)->append(data, size * n);
                    return size * n;
                });
            if (curl_easy_perform(curl) == CURLE_OK)
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
            // The header list has to outlive the transfer, since libcurl keeps a pointer to it and
            // does not free it.
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
            // With exceptions off, a reply that is not JSON gives a discarded value instead of
            // ending the whole table.
            reply.body = nlohmann::json::parse(reply.raw, nullptr, false);
        }
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.raw;
        EXPECT_EQ(reply.Code(), c.code) << c.what;
        if (*c.mentions)
            EXPECT_NE(reply.raw.find(c.mentions), std::string::npos) << c.what << ": " << reply.raw;
    }
    // What was saved reads back as it was sent, the float in the text the server gave it.
    auto all = server.Get("/v1/cloud/all", player.token);
    EXPECT_EQ(all.body["values"].value("Big", ""), "3.4028235e+38");
    // The value comes back as JSON text: 4096 * 6 characters of escapes plus the two quotes,
    // 24,578 in all.
    EXPECT_EQ(all.body["values"].value("Text19", "").size(), 4096u * 6 + 2);
    // The NUL subject was not taken for the player "apple-user-1" (nor made one).
    auto first = server.Post("/v1/auth/signin", json::parse(token({})));
    // A second token with its own jti, so it is not refused as a replay and must lead to the same
    // player.
    auto again = server.Post("/v1/auth/signin", json::parse(token({})));
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body["playerId"], again.body["playerId"]);
    std::filesystem::remove_all(folder);
}

}  // namespace wg::server::test
