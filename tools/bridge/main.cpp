// Calls the game's platform services from the command line, through the same
// NativeUtils and DataManager calls the game makes.
#include "engine/io/FileUtils.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/platform/jni/EmbeddedJvm.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const USAGE = R"(usage: quarvo-bridge [--services local|jni] [--data DIR] [--class-path PATH] CALL...

Makes each CALL in turn, in one process, and prints a line "CALL -> ANSWER" for
each call that answers something. A CALL is one argument: a name and its
values separated by spaces, the last TEXT taking the rest.

  userLogin                isLogin
  getDataInt KEY           getDataString KEY
  updateDataInt KEY N      updateDataString KEY TEXT
  submitScore ID N         showLeaderboard ID
  sendAnalytics NAME       initialGCM
  shareOnFacebook N TEXT   shareOnTwitter N TEXT
  loadStar                 the star record from "userData", as the start screen loads it
  updateStar LAND LEVEL N  records a won level, as the win popup does
  getStar LAND LEVEL       totalStars

Options:
  --services local|jni  the desktop's local store (default), or the Java side
                        in a Java VM of this process
  --data DIR            the data folder (default: the game's, as quarvo uses it)
  --class-path PATH     where the Java side's classes are (default: this build's jar)
  --help                this text
)";

// Accepts a whole decimal int and nothing else: from_chars skips no spaces and takes no plus sign,
// so "12" and "-3" pass while "+5", " 5" and an empty text fail. For "12x" the value is already 12
// when the end test refuses it, so use it after a true return only.
bool readInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A call as given, and its name: what comes before the first space.
struct Call {
    // Kept whole because takeValues reads the values from it, starting where the name ends.
    std::string word;
    std::string name;
};

Call split(const std::string& word)
{
    // With no space in the word, find gives npos and substr returns the whole word as the name.
    return {word, word.substr(0, word.find(' '))};
}

// The `count` leading values of the call, then the rest of it as text when `withText`.
bool takeValues(const Call& call, size_t count, bool withText, std::vector<std::string>& values)
{
    // Steps over one space per value, starting at the end of the name. For "updateDataString k a
    // b" with one value and a text, the first turn takes "k" and the last takes "a b", space
    // included. The text may be empty if the space before it is there; a plain value may not, so a
    // doubled space in front of one is refused.
    size_t at = call.name.size();
    for (size_t i = 0; i < count + (withText ? 1 : 0); ++i) {
        if (at >= call.word.size() || call.word[at] != ' ') return false;
        ++at;
        const bool last = withText && i == count;
        const size_t end = last ? call.word.size() : call.word.find(' ', at);
        values.push_back(call.word.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? call.word.size() : end;
        if (!last && values.back().empty()) return false;
    }
    // Anything left over refuses the call, so "isLogin x" fails, and so does "isLogin " with a
    // trailing space.
    return at == call.word.size();
}

// Makes one call; false when it is not one of the calls above.
bool makeCall(const std::string& word, std::ostream& out)
{
    const Call call = split(word);
    const std::string& name = call.name;
    // Each branch below compares the name before it calls takeValues, and no name is in two
    // branches, so v is filled at most once. A number that won't parse ends in the final else,
    // like an unknown name.
    std::vector<std::string> v;
    int a = 0, b = 0, c = 0;
    auto answer = [&](const auto& value) { out << word << " -> " << value << '\n'; };

    if (name == "userLogin" && takeValues(call, 0, false, v)) {
        NativeUtils::userLogin();
    } else if (name == "isLogin" && takeValues(call, 0, false, v)) {
        answer(NativeUtils::isLoggedIn());
    } else if (name == "getDataInt" && takeValues(call, 1, false, v)) {
        answer(NativeUtils::getDataInt(v[0]));
    } else if (name == "getDataString" && takeValues(call, 1, false, v)) {
        answer(NativeUtils::getDataString(v[0]));
    } else if (name == "updateDataInt" && takeValues(call, 2, false, v) && readInt(v[1], a)) {
        NativeUtils::updateData(v[0], a);
    } else if (name == "updateDataString" && takeValues(call, 1, true, v)) {
        NativeUtils::updateData(v[0], v[1]);
    } else if (name == "submitScore" && takeValues(call, 2, false, v) && readInt(v[1], a)) {
        NativeUtils::submitScore(v[0], a);
    } else if (name == "showLeaderboard" && takeValues(call, 1, false, v)) {
        NativeUtils::showLeaderboard(v[0]);
    } else if (name == "sendAnalytics" && takeValues(call, 1, false, v)) {
        NativeUtils::sendAnalytics(v[0]);
    } else if (name == "initialGCM" && takeValues(call, 0, false, v)) {
        NativeUtils::initialGCM();
    } else if ((name == "shareOnFacebook" || name == "shareOnTwitter") && takeValues(call, 1, true, v) &&
               readInt(v[0], a)) {
        // The number comes first on the command line because the text takes the rest, but it goes
        // last in the call.
        if (name == "shareOnFacebook")
            NativeUtils::shareOnFacebook(v[1], a);
        else
            NativeUtils::shareOnTwitter(v[1], a);
    } else if (name == "loadStar" && takeValues(call, 0, false, v)) {
        DataManager::getInstance()->loadStar();
    } else if (name == "updateStar" && takeValues(call, 3, false, v) && readInt(v[0], a) && readInt(v[1], b) &&
               readInt(v[2], c)) {
        DataManager::getInstance()->updateStar(a, b, c);
    } else if (name == "getStar" && takeValues(call, 2, false, v) && readInt(v[0], a) && readInt(v[1], b)) {
        answer(DataManager::getInstance()->getStar(a, b));
    } else if (name == "totalStars" && takeValues(call, 0, false, v)) {
        answer(DataManager::getInstance()->getTotalStars());
    } else {
        return false;
    }
    out.flush();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string services = "local", classPath = builtJavaClassPath();
    std::optional<std::string> data;
    std::vector<std::string> calls;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << USAGE;
            return 0;
        }
        // Whatever isn't one of these options counts as a call, so a mistyped option is refused
        // when makeCall gets to it, not here.
        const bool option = arg == "--services" || arg == "--data" || arg == "--class-path";
        if (!option) {
            calls.push_back(arg);
            continue;
        }
        // The index test must come first, as argv[argc] is a null pointer.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            std::cerr << "quarvo-bridge: " << arg << " needs a value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--services")
            services = value;
        else if (arg == "--data")
            data = value;
        else
            classPath = value;
    }
    if (services != "local" && services != "jni") {
        std::cerr << "quarvo-bridge: --services takes local or jni, not \"" << services << "\"\n";
        return 2;
    }
    // Done before the services are built, so that a path they derive from the writable folder
    // follows --data.
    if (data) eng::FileUtils::getInstance()->setWritablePath(*data);

    if (services == "jni") {
        std::string error;
        // A failed start exits with 1; a wrong command line exits with 2.
        std::unique_ptr<PlatformServices> java = createEmbeddedJavaServices(classPath, error);
        if (!java) {
            std::cerr << "quarvo-bridge: " << error << '\n';
            return 1;
        }
        NativeUtils::setServices(std::move(java));
    } else {
        NativeUtils::setServices(
            std::make_unique<LocalServices>(std::make_unique<FileValueStore>(FileValueStore::defaultPath())));
    }
    // The calls share one process and one DataManager, so "getStar 1 2" after "updateStar 1 2 3"
    // asks the same instance. The first refused call ends the run, with those before it already
    // made.
    for (const std::string& call : calls) {
        if (!makeCall(call, std::cout)) {
            std::cerr << "quarvo-bridge: \"" << call << "\" is not a call (see --help)\n";
            return 2;
        }
    }
    return 0;
}
