// HTTPS on the server's own port, checked by libcurl verifying the certificate as any client
// would; a certificate the server cannot read stops it from starting.
#include <cstdlib>

#include "tests/server/RawClient.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

// A self-signed certificate for 127.0.0.1 made by the openssl program.
bool MakeCertificate(const std::filesystem::path& folder) {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        (folder / "key.pem").string() + " -out " + (folder / "cert.pem").string() +
        " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

long HttpsStatus(const std::string& url, const std::filesystem::path& authority) {
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
        });
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status;
}

TEST(Tls, TheServerSpeaksHttpsWithItsCertificateAndOnlyThat) {
    auto folder = MakeTempFolder("tls");
    ASSERT_TRUE(MakeCertificate(folder)) << "the openssl program is needed";
    ServerSettings settings;
    settings.tlsCertificateFile = folder / "cert.pem";
    settings.tlsKeyFile = folder / "key.pem";
    {
        TestServer server("", true, settings);
        const std::string https = "https://127.0.0.1:" + std::to_string(server.Port());
        EXPECT_EQ(HttpsStatus(https + "/v1/health", folder / "cert.pem"), 200);
        EXPECT_EQ(HttpsStatus(https + "/v1/cloud/all", folder / "cert.pem"), 401);
        // Plain HTTP on the TLS port is no handshake: the connection ends without an answer.
        RawClient plain(server.Port());
        plain.SendRequest("GET", "/v1/health");
        EXPECT_EQ(plain.Read().status, 0);
        EXPECT_EQ(HttpsStatus(https + "/v1/health", folder / "cert.pem"), 200);
    }
    settings.tlsKeyFile = folder / "missing.pem";
    EXPECT_ANY_THROW(TestServer("", true, settings)) << "an unreadable key stops the start";
    settings.tlsKeyFile.reset();
    EXPECT_ANY_THROW(TestServer("", true, settings)) << "a certificate without its key";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wg::server::test
