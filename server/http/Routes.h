#pragma once
// The /v1 routes, by area. docs/services-api.md is their contract.
#include "server/http/ApiContext.h"

namespace wg::server {

void AddAccountRoutes(httplib::Server& server, ApiContext& context);
void AddCloudRoutes(httplib::Server& server, ApiContext& context);
void AddFunctionRoutes(httplib::Server& server, ApiContext& context);
void AddAnalyticsRoutes(httplib::Server& server, ApiContext& context);

}  // namespace wg::server
