#pragma once

#include "src/platform/PlatformServices.h"
#include "src/platform/ValueStore.h"

#include <memory>

// The services on a machine without the phone's Java side. Sign-in is
// answered by the machine itself: the first poll after userLogin reports it in
// progress, the next one signed in (or failed, when offline). Remote values
// live in the given store; the best score of each leaderboard is kept there
// too, under "best:<leaderboard id>". Leaderboard, analytics, push and sharing
// are written to the log. With no coin shop here, every star the stored total
// ("scores") gains is worth kCoinsPerStar coins, credited when the coins are
// next read, in one save with the total paid for; the coins never pass
// INT_MAX, and stored counts out of 0 to INT_MAX are taken at that bound.
class LocalServices : public PlatformServices {
public:
    explicit LocalServices(std::unique_ptr<ValueStore> store);

    // Offline, every sign-in fails as it would without a connection.
    void setOffline(bool offline) { offline_ = offline; }

    void userLogin() override;
    int isLogin() override;

    int getDataInt(const std::string& key) override;
    std::string getDataString(const std::string& key) override;
    void updateData(const std::string& key, int value) override;
    void updateData(const std::string& key, const std::string& value) override;

    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    // The store saves the values of one event once.
    void beginUpdates() override { store_->beginBatch(); }
    void endUpdates() override { store_->endBatch(); }
    void showLeaderboard(const std::string& leaderboardId) override;
    void sendAnalytics(const std::string& eventName) override;
    void initialGCM() override;
    void shareOnFacebook(const std::string& text, int value) override;
    void shareOnTwitter(const std::string& text, int value) override;

    // Coins of a player who has never stored any.
    static constexpr int kStartingCoins = 50;
    static constexpr int kCoinsPerStar = 25;
    // The total of stars already paid for in coins.
    static constexpr const char* kCreditedKey = "creditedScores";

private:
    // STARTED: userLogin called, not polled yet; WAITING: one poll answered "in progress".
    enum class SignIn { NONE, STARTED, WAITING, SIGNED_IN, FAILED };

    void share(const std::string& network, const std::string& url, const std::string& text, int value);
    const std::int64_t* bestScore(const std::string& leaderboardId) const;
    // A count as kept in the store, within 0 to INT_MAX (0 when never stored).
    std::int64_t storedCount(const std::string& key) const;
    void creditNewStars();

    std::unique_ptr<ValueStore> store_;
    SignIn signIn_ = SignIn::NONE;
    bool offline_ = false;
    bool pushRegistered_ = false;
};
