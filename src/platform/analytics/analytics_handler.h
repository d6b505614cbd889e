/*
 * Declares the interface that separates the code reporting events from the channel that receives
 * them. An implementation gets the app's configuration through Init and then one call per event,
 * with free-form details carried as a string map.
 */
#pragma once

#include <map>
#include <string>

namespace decant {

// A forward declaration is enough here because Init takes a reference; an implementation that
// reads the configuration must include the full type.
struct AppConfigs;

using AnalyticsParams = std::map<std::string, std::string>;

// What a channel's analytics handler reports. Only Init, OnLevelStart and OnLevelFinish are
// reached from the game; the rest is the channel SDK's surface.
class IAnalyticsHandler {
public:
    // Virtual so that deleting through an interface pointer also runs the implementation's
    // destructor.
    virtual ~IAnalyticsHandler() = default;

    virtual void Init(const AppConfigs& appConfigs) = 0;
    virtual void Register(const std::string& accountId) = 0;
    virtual void Login(const std::string& accountId) = 0;
    virtual void OnUserLv(int lv) = 0;
    virtual void OnUnlockLevel(const std::string& levelId, const std::string& scene) = 0;
    virtual void OnLevelStart(const std::string& levelId, const std::string& scene) = 0;
    virtual void OnLevelGiveUp(const std::string& levelId, const std::string& scene) = 0;
    virtual void OnLevelFailed(const std::string& levelId, const std::string& scene) = 0;
    virtual void OnLevelFinish(const std::string& levelId, const std::string& scene,
                               float levelUseTime) = 0;
    virtual void OnAdShow(const std::string& adPlatform, const std::string& adId,
                          bool playSuccess) = 0;
    virtual void OnAdClick(const std::string& adPlatform, const std::string& adId) = 0;
    virtual void CustomEvent(const std::string& eventId) = 0;
    // The map holds one value per key and iterates in key order, so the order in which a caller
    // lists the parameters is lost.
    virtual void CustomEventWithParams(const std::string& eventId,
                                       const AnalyticsParams& param) = 0;
    virtual void TrackingSetEvent(const std::string& eventId) = 0;
    // Implementations must override both overloads: overriding one alone hides the other's name
    // and leaves the class abstract.
    virtual void UMengSetEvent(const std::string& eventId) = 0;
    virtual void UMengSetEvent(const std::string& eventId, const std::string& key,
                               const std::string& value) = 0;
    virtual void AdjustSetEvent(const std::string& eventId) = 0;
};

}  // namespace decant
