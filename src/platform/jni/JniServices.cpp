/*
 * Forwards each platform call to a static method of one Java class through JNI. The constructor
 * looks up the class and its method ids once; after that a call runs from callVoid, callInt or
 * callString through invoke, which gets the thread's environment, converts the arguments, makes
 * the call and clears any Java exception. A failure is not passed to the game as an error: it gets
 * 0, an empty string or no effect. Calls must come from a thread attached to the VM.
 */
#include "src/platform/jni/JniServices.h"

#include "engine/base/Log.h"
#include "src/platform/Utf16.h"

#include <iterator>

namespace {

// The signature is needed besides the name because updateData exists twice, with an int and with a
// string as its last parameter.
struct JavaMethod {
    const char* name;
    const char* signature;
};

// In the order of the Method enumeration.
constexpr JavaMethod JAVA_METHODS[] = {
    {"userLogin", "()V"},
    {"isLogin", "()I"},
    {"getDataInt", "(Ljava/lang/String;)I"},
    {"getDataString", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"updateData", "(Ljava/lang/String;I)V"},
    {"updateData", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"submitScore", "(Ljava/lang/String;J)V"},
    {"showLeaderboard", "(Ljava/lang/String;)V"},
    {"sendAnalytics", "(Ljava/lang/String;)V"},
    {"initialGCM", "()V"},
    {"shareOnFacebook", "(Ljava/lang/String;I)V"},
    {"shareOnTwitter", "(Ljava/lang/String;I)V"},
};

// Gives the class, name and signature run together, ending for instance in
// ".getDataInt(Ljava/lang/String;)I", so that a log line tells the overloads apart.
std::string describe(const JavaMethod& method)
{
    return std::string(JniServices::CLASS_NAME) + "." + method.name + method.signature;
}

} // namespace

// Local references otherwise last until control returns to Java, so a long-running native loop
// would pile them up.
JniServices::Arguments::~Arguments()
{
    for (jobject string : strings_) env_->DeleteLocalRef(string);
}

void JniServices::Arguments::add(int value)
{
    jvalue v;
    v.i = static_cast<jint>(value);
    values_.push_back(v);
}

// Fills the 64-bit member, which a J in the signature reads; the int overload fills the one for I.
// The C++ type of an argument therefore has to match the signature.
void JniServices::Arguments::add(std::int64_t value)
{
    jvalue v;
    v.j = static_cast<jlong>(value);
    values_.push_back(v);
}

void JniServices::Arguments::add(const std::string& text)
{
    // NewStringUTF would want modified UTF-8; UTF-16 carries every character as it is.
    const std::u16string units = utf8ToUtf16(text);
    jvalue v;
    v.l = env_->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // NewString answers null when it fails, with an exception pending. Marking the list incomplete
    // makes invoke skip the Java call.
    if (v.l)
        strings_.push_back(v.l);
    else
        complete_ = false;
    values_.push_back(v);
}

JniServices::JniServices(JavaVM* vm) : vm_(vm)
{
    // Checks the number of entries only; their order has to be kept by hand, since a Method value
    // is the index into the table.
    static_assert(std::size(JAVA_METHODS) == METHOD_COUNT);
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        eng::logError("Java bridge: this thread is not attached to the Java VM; every call answers 0, \"\" or nothing");
        return;
    }
    // Looked up first so that clearException can describe the failures of the lookups that follow.
    // The id outlives the deleted reference because Throwable is a core class that the VM does not
    // unload.
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        describeThrown_ = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        env->DeleteLocalRef(throwable);
    }
    clearException(env, "looking up java/lang/Throwable.toString");

    jclass found = env->FindClass(CLASS_NAME);
    if (!found) {
        // A failed FindClass leaves an exception pending, which has to go before further JNI calls
        // are made.
        clearException(env, std::string("looking up ") + CLASS_NAME);
        eng::logError(std::string("Java bridge: no class ") + CLASS_NAME + "; every call answers 0, \"\" or nothing");
        return;
    }
    // A local reference would not be valid for later calls. The global one is, and it also keeps
    // the class loaded, on which the method ids depend.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    for (int m = 0; m < METHOD_COUNT; ++m) {
        const JavaMethod& javaMethod = JAVA_METHODS[m];
        methods_[m] = env->GetStaticMethodID(class_, javaMethod.name, javaMethod.signature);
        // One missing method disables only itself: its id stays null, envFor turns its calls away,
        // and the loop goes on with the next.
        if (!methods_[m]) {
            clearException(env, "looking up " + describe(javaMethod));
            eng::logError("Java bridge: no static method " + describe(javaMethod) + "; it answers 0, \"\" or nothing");
        }
    }
}

JniServices::~JniServices()
{
    JNIEnv* env = nullptr;
    // On a thread that is not attached there is no environment to delete the reference with, so it
    // is left alone.
    if (class_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(class_);
}

// A JNIEnv belongs to one thread, so it is asked for at each call and not kept. Null means that
// the call must not be made; a method that was not found is passed over silently, having been
// logged by the constructor.
JNIEnv* JniServices::envFor(Method method) const
{
    if (!methods_[method]) return nullptr;
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        eng::logError(std::string("Java bridge: ") + JAVA_METHODS[method].name + " called on a thread not attached to the Java VM");
        return nullptr;
    }
    return env;
}

// Answers whether an exception was pending, and logs it. It is cleared before toString is called,
// because JNI allows very few functions while one is pending; the local reference in `thrown`
// keeps the object reachable meanwhile. If toString itself throws, that is cleared too and the log
// just says "an exception".
bool JniServices::clearException(JNIEnv* env, const std::string& during) const
{
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what = "an exception";
    if (thrown && describeThrown_) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, describeThrown_));
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (text)
            what = toUtf8(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    if (thrown) env->DeleteLocalRef(thrown);
    eng::logError("Java bridge: " + what + " while " + during + "; cleared");
    return true;
}

// The length counts UTF-16 units, and GetStringRegion copies them into the buffer sized for them,
// so nothing has to be released afterwards.
std::string JniServices::toUtf8(JNIEnv* env, jstring text) const
{
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

// The common path of all calls: true only when the Java method ran and threw nothing. `call`
// receives the environment, the method id and the argument array, and keeps any result itself.
template <typename Call, typename... Args>
bool JniServices::invoke(Method method, Call&& call, const Args&... args)
{
    JNIEnv* env = envFor(method);
    if (!env) return false;
    // Lives to the end of the function, so the Java strings outlast the call. The arguments are
    // added from left to right, which is the order the signature expects.
    Arguments arguments(env);
    (arguments.add(args), ...);
    if (arguments.complete()) call(env, methods_[method], arguments.values());
    // clearException stands first so that it runs even for an incomplete list, whose failed string
    // creation left an exception to clear.
    return !clearException(env, "calling " + describe(JAVA_METHODS[method])) && arguments.complete();
}

template <typename... Args>
void JniServices::callVoid(Method method, const Args&... args)
{
    invoke(
        method, [this](JNIEnv* env, jmethodID id, const jvalue* values) { env->CallStaticVoidMethodA(class_, id, values); },
        args...);
}

// The result is dropped when the call threw, since a JNI return value means nothing then.
template <typename... Args>
int JniServices::callInt(Method method, const Args&... args)
{
    jint result = 0;
    const bool answered = invoke(
        method,
        [this, &result](JNIEnv* env, jmethodID id, const jvalue* values) {
            result = env->CallStaticIntMethodA(class_, id, values);
        },
        args...);
    return answered ? static_cast<int>(result) : 0;
}

template <typename... Args>
std::string JniServices::callString(Method method, const Args&... args)
{
    std::string result;
    invoke(
        method,
        [this, &result](JNIEnv* env, jmethodID id, const jvalue* values) {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(class_, id, values));
            // A Java null becomes the empty string.
            if (!text) return;
            // The text is converted inside the callback, while its local reference still exists,
            // and that reference is then deleted whether or not it was converted.
            if (!env->ExceptionCheck()) result = toUtf8(env, text);
            env->DeleteLocalRef(text);
        },
        args...);
    return result;
}

void JniServices::userLogin()
{
    callVoid(USER_LOGIN);
}

int JniServices::isLogin()
{
    // A call that could not be made gives 0, which PlatformServices counts as still in progress.
    return callInt(IS_LOGIN);
}

int JniServices::getDataInt(const std::string& key)
{
    return callInt(GET_DATA_INT, key);
}

std::string JniServices::getDataString(const std::string& key)
{
    return callString(GET_DATA_STRING, key);
}

void JniServices::updateData(const std::string& key, int value)
{
    // The C++ overload picks the enumeration entry, and so the Java overload; an int here must go
    // with the signature ending in "I)V".
    callVoid(UPDATE_DATA_INT, key, value);
}

void JniServices::updateData(const std::string& key, const std::string& value)
{
    callVoid(UPDATE_DATA_STRING, key, value);
}

void JniServices::submitScore(const std::string& leaderboardId, std::int64_t score)
{
    // `score` has to stay a std::int64_t up to Arguments::add, because the Java parameter is a
    // long (J).
    callVoid(SUBMIT_SCORE, leaderboardId, score);
}

void JniServices::showLeaderboard(const std::string& leaderboardId)
{
    callVoid(SHOW_LEADERBOARD, leaderboardId);
}

void JniServices::sendAnalytics(const std::string& eventName)
{
    callVoid(SEND_ANALYTICS, eventName);
}

void JniServices::initialGCM()
{
    callVoid(INITIAL_GCM);
}

void JniServices::shareOnFacebook(const std::string& text, int value)
{
    callVoid(SHARE_ON_FACEBOOK, text, value);
}

void JniServices::shareOnTwitter(const std::string& text, int value)
{
    callVoid(SHARE_ON_TWITTER, text, value);
}
