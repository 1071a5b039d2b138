#pragma once
// The /v1 routes, by area. docs/services-api.md is their contract.
#include "server/http/ApiContext.h"

namespace wg::server {

class DailyPuzzle;

void AddAccountRoutes(Router& server, ApiContext& context);
void AddCloudRoutes(Router& server, ApiContext& context);
void AddFunctionRoutes(Router& server, ApiContext& context);
void AddAnalyticsRoutes(Router& server, ApiContext& context);
void AddPuzzleRoutes(Router& server, ApiContext& context, DailyPuzzle& puzzle);
// /v1/health, /v1/ready and /metrics; `gauges` reads what the metrics cannot count themselves.
void AddOperationsRoutes(Router& server, ApiContext& context,
                         std::function<Metrics::Gauges()> gauges);

}  // namespace wg::server
