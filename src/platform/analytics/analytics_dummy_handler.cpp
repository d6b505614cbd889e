/*
 * Finds or creates the analytics object of desktop runs, whose one visible effect is the log line
 * from Init.
 */
#include "platform/analytics/analytics_dummy_handler.h"

#include "engine/log.h"
#include "platform/handler_instance.h"

namespace decant {

AnalyticsDummyHandler& AnalyticsDummyHandler::Instance() {
    static engine::Node::Handle stored;
    return FindOrCreateHandler<AnalyticsDummyHandler>(stored, "AnalyticsDummyHandler");
}

void AnalyticsDummyHandler::Init(const AppConfigs&) {
    engine::Log::Info("Init");
}

}  // namespace decant
