/*
 * Answers the game's platform calls on the local machine: values and best scores go to store_, and
 * the remaining services write log lines. Sign-in is a small state machine that userLogin starts
 * and the isLogin polls move on. Coins are tied to stars: reading "coins" first runs
 * creditNewStars, which compares the star total with the total already paid for, so a read can
 * also write to the store.
 */
#include "src/platform/LocalServices.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

namespace {

std::string percentEncoded(const std::string& text)
{
    std::string out;
    // Unsigned, so a byte above 127 gives two hex digits and not a sign-extended value. The bytes
    // C3 A9 become %C3%A9, and a space becomes %20.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The prefix keeps a leaderboard id from meeting a plain key such as "coins".
std::string bestKey(const std::string& leaderboardId)
{
    return "best:" + leaderboardId;
}

} // namespace

LocalServices::LocalServices(std::unique_ptr<ValueStore> store) : store_(std::move(store))
{
    // Tests only that the key exists, so a stored 0 is kept and not topped up.
    if (!store_->find("coins")) store_->set("coins", std::int64_t{kStartingCoins});
}

void LocalServices::userLogin()
{
    // Once signed in, a call changes nothing; after a failure or in mid-progress it starts over.
    if (signIn_ == SignIn::SIGNED_IN) return;
    signIn_ = SignIn::STARTED;
    eng::logLine("sign-in: connecting");
}

int LocalServices::isLogin()
{
    switch (signIn_) {
    case SignIn::NONE:
        return 0;
    case SignIn::STARTED:
        signIn_ = SignIn::WAITING;
        return 0;
    case SignIn::WAITING:
        // offline_ is read at this second poll, so a change made after userLogin still counts. A
        // failure is then answered until userLogin is called again.
        signIn_ = offline_ ? SignIn::FAILED : SignIn::SIGNED_IN;
        eng::logLine(offline_ ? "sign-in: failed (offline)" : "sign-in: signed in on this machine");
        return offline_ ? -1 : 1;
    case SignIn::SIGNED_IN:
        return 1;
    case SignIn::FAILED:
        return -1;
    }
    return 0;
}

void LocalServices::creditNewStars()
{
    const std::int64_t stars = storedCount("scores");
    const std::int64_t credited = storedCount(kCreditedKey);
    // A star total that fell leaves the credited total alone, so stars won again up to that total
    // are not paid twice.
    if (stars <= credited) return;
    // Both within 0 to INT_MAX: neither the product nor the sum can overflow.
    const std::int64_t paid = (stars - credited) * kCoinsPerStar;
    // With 12 stars, 10 of them credited, and 50 coins, paid is 50 and the coins become 100.
    const std::int64_t coins = std::min<std::int64_t>(storedCount("coins") + paid, INT_MAX);
    {
        ValueStore::Batch batch(*store_);
        store_->set("coins", coins);
        store_->set(kCreditedKey, stars);
    }
    eng::logLine("coins: " + std::to_string(paid) + " for " + std::to_string(stars - credited) + " new stars, " +
                 std::to_string(coins) + " now");
}

std::int64_t LocalServices::storedCount(const std::string& key) const
{
    const auto* value = store_->find(key);
    const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr;
    return number ? std::clamp<std::int64_t>(*number, 0, INT_MAX) : 0;
}

int LocalServices::getDataInt(const std::string& key)
{
    // Must come before the lookup below, so that the answer includes the coins just credited.
    if (key == "coins") creditNewStars();
    const auto* value = store_->find(key);
    const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr;
    if (!number) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(*number, INT_MIN, INT_MAX));
}

std::string LocalServices::getDataString(const std::string& key)
{
    const auto* value = store_->find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

void LocalServices::updateData(const std::string& key, int value)
{
    store_->set(key, std::int64_t{value});
}

void LocalServices::updateData(const std::string& key, const std::string& value)
{
    store_->set(key, value);
}

// Null when the key holds text as well as when it holds nothing, so either counts as no score yet.
// The score keeps its full 64 bits, unlike a value read through getDataInt.
const std::int64_t* LocalServices::bestScore(const std::string& leaderboardId) const
{
    const auto* value = store_->find(bestKey(leaderboardId));
    return value ? std::get_if<std::int64_t>(value) : nullptr;
}

void LocalServices::submitScore(const std::string& leaderboardId, std::int64_t score)
{
    const auto* best = bestScore(leaderboardId);
    // The first score is kept whatever its value; an equal one is no new best.
    if (!best || score > *best) {
        store_->set(bestKey(leaderboardId), score);
        eng::logLine("leaderboard " + leaderboardId + ": new best " + std::to_string(score));
    } else {
        eng::logLine("leaderboard " + leaderboardId + ": score " + std::to_string(score) + " (best " +
                     std::to_string(*best) + ")");
    }
}

void LocalServices::showLeaderboard(const std::string& leaderboardId)
{
    const auto* best = bestScore(leaderboardId);
    eng::logLine("leaderboard " + leaderboardId + ": " +
                 (best ? "best on this machine " + std::to_string(*best) : std::string("no score yet")));
}

void LocalServices::sendAnalytics(const std::string& eventName)
{
    eng::logLine("analytics: " + eventName);
}

void LocalServices::initialGCM()
{
    if (pushRegistered_) return;
    pushRegistered_ = true;
    eng::logLine("push: registered for notifications on this machine");
}

void LocalServices::shareOnFacebook(const std::string& text, int value)
{
    share("Facebook", "https://www.facebook.com/sharer/sharer.php?quote=", text, value);
}

void LocalServices::shareOnTwitter(const std::string& text, int value)
{
    share("Twitter", "https://twitter.com/intent/tweet?text=", text, value);
}

void LocalServices::share(const std::string& network, const std::string& url, const std::string& text, int value)
{
    eng::logLine("share on " + network + ": \"" + text + "\" (" + std::to_string(value) + ") " + url +
                 percentEncoded(text));
}
