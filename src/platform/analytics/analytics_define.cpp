/*
 * Builds the ids and string maps that go with analytics events. The three action maps are made
 * once, on first use, and shared by reference; the others are built anew for each call.
 */
#include "platform/analytics/analytics_define.h"

namespace decant {

const AnalyticsParams& AnalyticsDefine::OpenAction() {
    static const AnalyticsParams map = {{"Action1", "Open"}};
    return map;
}

const AnalyticsParams& AnalyticsDefine::AdAction() {
    static const AnalyticsParams map = {{"Action2", "Ad"}};
    return map;
}

const AnalyticsParams& AnalyticsDefine::CloseAction() {
    static const AnalyticsParams map = {{"Action3", "Close"}};
    return map;
}

std::string AnalyticsDefine::GetLevelEventId(int level) {
    return "Level_" + std::to_string(level);
}

AnalyticsParams AnalyticsDefine::GetUnlockCarEventParams(int carIndex, int levelCount) {
    // Numbers are turned into text because the map holds only strings: (3, 12) gives CarIndex "3"
    // and LevelCount "12".
    return {{"CarIndex", std::to_string(carIndex)}, {"LevelCount", std::to_string(levelCount)}};
}

AnalyticsParams AnalyticsDefine::GetFinishLevelEventParams(int levelIndex, int starCount) {
    return {{"LevelIndex", std::to_string(levelIndex)}, {"StarCount", std::to_string(starCount)}};
}

}  // namespace decant
