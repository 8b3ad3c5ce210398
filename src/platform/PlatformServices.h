#pragma once

#include <cstdint>
#include <string>

// What the phone's Java side offers the game: sign-in, remote values, the
// leaderboard, analytics, push registration and sharing. Every call is made on
// the main thread and returns synchronously.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Starts (or restarts) sign-in.
    virtual void userLogin() = 0;
    // 1 signed in and remote values ready, -1 sign-in failed, anything else: in progress.
    virtual int isLogin() = 0;

    // Remote values; a key never stored answers 0 or the empty string.
    virtual int getDataInt(const std::string& key) = 0;
    virtual std::string getDataString(const std::string& key) = 0;
    virtual void updateData(const std::string& key, int value) = 0;
    virtual void updateData(const std::string& key, const std::string& value) = 0;

    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
    // The calls between these two belong to one event (a level won): a side
    // that saves its values may save them once, together, at the end.
    // Pairs may nest; the outermost end counts.
    virtual void beginUpdates() {}
    virtual void endUpdates() {}
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void sendAnalytics(const std::string& eventName) = 0;
    virtual void initialGCM() = 0;
    virtual void shareOnFacebook(const std::string& text, int value) = 0;
    virtual void shareOnTwitter(const std::string& text, int value) = 0;
};
