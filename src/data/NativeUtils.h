#pragma once

#include "src/platform/PlatformServices.h"

#include <memory>
#include <string>

// The game's calls to the platform side (sign-in, remote values, leaderboard,
// analytics, push, sharing). Start-up installs the services once, e.g.
//   auto services = std::make_unique<LocalServices>(
//       std::make_unique<FileValueStore>(FileValueStore::defaultPath()));
//   services->setOffline(offlineOption);
//   NativeUtils::setServices(std::move(services));
// Until services are installed every call behaves as if the platform method
// were missing: int calls answer 0, string calls the empty string, the others
// do nothing.
class NativeUtils {
public:
    static void setServices(std::unique_ptr<PlatformServices> services);
    static PlatformServices* getServices();

    static void userLogin();
    // 1 signed in, -1 failed, anything else: still in progress.
    static int isLoggedIn();
    static int getDataInt(const std::string& key);
    static std::string getDataString(const std::string& key);
    static void updateData(const std::string& key, int value);
    static void updateData(const std::string& key, const std::string& value);
    static void submitScore(const std::string& leaderboardId, int score);
    // The calls made while one lives are one event to the services
    // (PlatformServices::beginUpdates and endUpdates).
    class Updates {
    public:
        Updates();
        ~Updates();
        Updates(const Updates&) = delete;
        Updates& operator=(const Updates&) = delete;

    private:
        PlatformServices* services_;
    };
    static void showLeaderboard(const std::string& leaderboardId);
    static void sendAnalytics(const std::string& eventName);
    static void initialGCM();
    static void shareOnFacebook(const std::string& text, int value);
    static void shareOnTwitter(const std::string& text, int value);
};
