#pragma once
// The HTTP/1.1 side of the server: accepts connections and reads requests on a few network
// threads, without a thread per connection, so that idle or slow clients cost only their
// buffers. Every limit of ServerSettings is applied here: header and body bytes (however the
// body is framed), connections in total and per client address, the time to receive the headers
// and the body, the idle time between requests, and the requests one connection may send.
// Routes marked to run on a worker go to the bounded WorkerPool; a full queue answers 503 at once.
#include <memory>
#include <string>

#include "server/ServerSettings.h"

namespace wg::server {

class Metrics;
class Router;
class WorkerPool;

class HttpListener {
public:
    // Counts every answer in `metrics`.
    HttpListener(const ServerSettings& settings, const Router& router, WorkerPool& workers,
                 Metrics& metrics);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds and listens (connections wait in the listen queue until Run); returns the port, or 0
    // when the address cannot be bound. Port 0 picks a free one.
    int Bind(const std::string& host, int port);
    // Serves on the settings' network threads, this one among them, until Stop().
    void Run();
    // Ends Run() from any thread; safe before Run() too (it then returns at once).
    void Stop();
    // Closes the listening socket, turning waiting and later callers away. Not while Run() runs.
    void Close();

    int OpenConnections() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wg::server
