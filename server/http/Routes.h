#pragma once
// The /v1 routes, by area. docs/services-api.md is their contract.
#include "server/http/ApiContext.h"

namespace wg::server {

void AddAccountRoutes(Router& server, ApiContext& context);
void AddCloudRoutes(Router& server, ApiContext& context);
void AddFunctionRoutes(Router& server, ApiContext& context);
void AddAnalyticsRoutes(Router& server, ApiContext& context);

}  // namespace wg::server
