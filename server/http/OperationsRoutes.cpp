#include "server/http/Routes.h"

namespace wg::server {

void AddOperationsRoutes(Router& server, ApiContext& context,
                         std::function<Metrics::Gauges()> gauges) {
    // Alive: answered on the network thread, touching nothing else, so it answers even while
    // every database worker is busy.
    server.Get("/v1/health",
               Open(context,
                    [](const nlohmann::json&) {
                        return nlohmann::json{{"status", "ok"}};
                    }),
               Router::Runs::Inline);
    // Ready: the database answers, through a worker like any request that needs it.
    server.Get("/v1/ready", Open(context, [&context](const nlohmann::json&) {
                   try {
                       context.store.Ping();
                   } catch (const StorageError& error) {
                       context.metrics.CountDatabaseError();
                       throw ApiError(503, "unavailable",
                                      std::string("the database does not answer: ") + error.what());
                   }
                   return nlohmann::json{{"status", "ready"}};
               }));
    server.Get(
        "/metrics",
        [&context, gauges = std::move(gauges)](const HttpRequest&, HttpResponse& response) {
            response.body = context.metrics.Text(gauges());
            response.contentType = "text/plain; version=0.0.4; charset=utf-8";
        },
        Router::Runs::Inline);
}

}  // namespace wg::server
