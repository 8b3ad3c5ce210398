#pragma once

#include "src/platform/PlatformServices.h"

#include <jni.h>

#include <string>
#include <vector>

// The phone's Java side reached through JNI: each call runs one static method
// of "com/tavrion/basegame/NativeUtils" and returns its result. Texts go over
// as Java strings made from their UTF-8, the score as a 64-bit long. A missing
// class or method answers 0, the empty string or nothing; so does a method
// that throws, its exception logged and cleared.
class JniServices : public PlatformServices {
public:
    static constexpr const char* CLASS_NAME = "com/tavrion/basegame/NativeUtils";

    // Looks the class and its methods up once. Every call, this one included,
    // is made on a thread attached to `vm` (the main thread).
    explicit JniServices(JavaVM* vm);
    ~JniServices() override;
    JniServices(const JniServices&) = delete;
    JniServices& operator=(const JniServices&) = delete;

    void userLogin() override;
    int isLogin() override;

    int getDataInt(const std::string& key) override;
    std::string getDataString(const std::string& key) override;
    void updateData(const std::string& key, int value) override;
    void updateData(const std::string& key, const std::string& value) override;

    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void sendAnalytics(const std::string& eventName) override;
    void initialGCM() override;
    void shareOnFacebook(const std::string& text, int value) override;
    void shareOnTwitter(const std::string& text, int value) override;

private:
    enum Method {
        USER_LOGIN,
        IS_LOGIN,
        GET_DATA_INT,
        GET_DATA_STRING,
        UPDATE_DATA_INT,
        UPDATE_DATA_STRING,
        SUBMIT_SCORE,
        SHOW_LEADERBOARD,
        SEND_ANALYTICS,
        INITIAL_GCM,
        SHARE_ON_FACEBOOK,
        SHARE_ON_TWITTER,
        METHOD_COUNT
    };

    // The arguments of one call; the strings among them are local references
    // freed with it.
    class Arguments {
    public:
        explicit Arguments(JNIEnv* env) : env_(env) {}
        ~Arguments();
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;

        void add(int value);
        void add(std::int64_t value);
        void add(const std::string& text);
        // False when a string could not be made (its exception is pending).
        bool complete() const { return complete_; }
        const jvalue* values() const { return values_.data(); }

    private:
        JNIEnv* env_;
        std::vector<jvalue> values_;
        std::vector<jobject> strings_;
        bool complete_ = true;
    };

    // The environment of this thread when the method exists, else null.
    JNIEnv* envFor(Method method) const;
    // Runs `call(env, args)` with the converted arguments. False when the
    // method is missing or threw (the exception cleared and logged).
    template <typename Call, typename... Args>
    bool invoke(Method method, Call&& call, const Args&... args);
    template <typename... Args>
    void callVoid(Method method, const Args&... args);
    template <typename... Args>
    int callInt(Method method, const Args&... args);
    template <typename... Args>
    std::string callString(Method method, const Args&... args);

    // Clears a pending exception and logs it; true when there was one.
    bool clearException(JNIEnv* env, const std::string& during) const;
    std::string toUtf8(JNIEnv* env, jstring text) const;

    JavaVM* vm_;
    jclass class_ = nullptr;  // global reference; null when the class is missing
    jmethodID methods_[METHOD_COUNT] = {};
    jmethodID describeThrown_ = nullptr;  // Throwable.toString, for the log
};
