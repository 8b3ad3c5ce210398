/*
 * Forwards the game's static calls to one PlatformServices object, looked up afresh at each call,
 * so a replacement takes effect from the next call on. Updates is the exception: it keeps the
 * pointer found at its construction, so that its begin and end reach the same object.
 */
#include "src/data/NativeUtils.h"

#include <utility>

namespace {
// Built on first use, so it is ready even for a call made during static initialisation; returned
// by reference so that setServices can replace what it holds.
std::unique_ptr<PlatformServices>& installed()
{
    static std::unique_ptr<PlatformServices> services;
    return services;
}
} // namespace

void NativeUtils::setServices(std::unique_ptr<PlatformServices> services)
{
    // Destroys the services installed before, so no pointer from getServices and no living Updates
    // may be used past this call.
    installed() = std::move(services);
}

PlatformServices* NativeUtils::getServices()
{
    return installed().get();
}

void NativeUtils::userLogin()
{
    if (auto* s = getServices()) s->userLogin();
}

int NativeUtils::isLoggedIn()
{
    auto* s = getServices();
    return s ? s->isLogin() : 0;
}

int NativeUtils::getDataInt(const std::string& key)
{
    auto* s = getServices();
    return s ? s->getDataInt(key) : 0;
}

std::string NativeUtils::getDataString(const std::string& key)
{
    auto* s = getServices();
    return s ? s->getDataString(key) : std::string();
}

void NativeUtils::updateData(const std::string& key, int value)
{
    if (auto* s = getServices()) s->updateData(key, value);
}

void NativeUtils::updateData(const std::string& key, const std::string& value)
{
    if (auto* s = getServices()) s->updateData(key, value);
}

void NativeUtils::submitScore(const std::string& leaderboardId, int score)
{
    if (auto* s = getServices()) s->submitScore(leaderboardId, static_cast<std::int64_t>(score));
}

NativeUtils::Updates::Updates() : services_(getServices())
{
    if (services_) services_->beginUpdates();
}

NativeUtils::Updates::~Updates()
{
    // Tests the stored pointer, so services installed since construction get no endUpdates without
    // a beginUpdates.
    if (services_) services_->endUpdates();
}

void NativeUtils::showLeaderboard(const std::string& leaderboardId)
{
    if (auto* s = getServices()) s->showLeaderboard(leaderboardId);
}

void NativeUtils::sendAnalytics(const std::string& eventName)
{
    if (auto* s = getServices()) s->sendAnalytics(eventName);
}

void NativeUtils::initialGCM()
{
    if (auto* s = getServices()) s->initialGCM();
}

void NativeUtils::shareOnFacebook(const std::string& text, int value)
{
    if (auto* s = getServices()) s->shareOnFacebook(text, value);
}

void NativeUtils::shareOnTwitter(const std::string& text, int value)
{
    if (auto* s = getServices()) s->shareOnTwitter(text, value);
}
