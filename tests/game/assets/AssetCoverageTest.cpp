// Every asset the game's code names is in the asset set. The names are read
// from the code's own string literals, the printf forms expanded for every
// land, every level of a land and every key of the animation load list; then
// each frame list is loaded as the game loads it and every frame its
// animations show is looked up by the name the game shows it by.
#include "tests/game/support/DataTestSupport.h"

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "src/objects/AnimationManager.h"
#include "src/world/Land.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Literal {
    std::string text;
    int line;
};

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of a C++ source as the compiler sees them: nothing
// from comments or #include lines, adjacent literals joined into one (at the
// line of the first). Escapes are kept as written.
std::vector<Literal> stringLiterals(const std::string& src)
{
    std::vector<Literal> out;
    bool joinable = false;  // only blanks and comments since the last literal
    int line = 1;
    size_t i = 0;
    auto skipTo = [&](size_t end) {
        line += int(std::count(src.begin() + std::ptrdiff_t(i), src.begin() + std::ptrdiff_t(end), '\n'));
        i = end;
    };
    auto includeLine = [&](size_t at) {
        size_t start = at;
        while (start > 0 && (src[start - 1] == ' ' || src[start - 1] == '\t')) --start;
        const size_t word = src.find_first_not_of(" \t", at + 1);
        return (start == 0 || src[start - 1] == '\n') && word != std::string::npos &&
               src.compare(word, 7, "include") == 0;
    };
    // A quote inside a number (1'000, 0xFF'FF) separates digits.
    auto digitSeparator = [&](size_t at) {
        size_t start = at;
        while (start > 0 && (isIdentifierChar(src[start - 1]) || src[start - 1] == '\'')) --start;
        return start < at && std::isdigit(static_cast<unsigned char>(src[start]));
    };
    while (i < src.size()) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            skipTo(std::min(src.find('\n', i), src.size()));
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i + 2);
            skipTo(end == std::string::npos ? src.size() : end + 2);
        } else if (c == '#' && includeLine(i)) {
            skipTo(std::min(src.find('\n', i), src.size()));
            joinable = false;
        } else if (c == '"' || (c == '\'' && !digitSeparator(i))) {
            // R"delim(...)delim", also after an encoding prefix (LR, u8R, uR, UR)
            const bool raw = c == '"' && i > 0 && src[i - 1] == 'R' &&
                             (i < 2 || !isIdentifierChar(src[i - 2]) ||
                              std::string("Lu8U").find(src[i - 2]) != std::string::npos);
            const int startLine = line;
            std::string text;
            if (raw) {
                const size_t open = src.find('(', i);
                if (open == std::string::npos) break;
                const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const size_t end = src.find(close, open);
                if (end == std::string::npos) break;
                text = src.substr(open + 1, end - open - 1);
                skipTo(end + close.size());
            } else {
                size_t j = i + 1;
                while (j < src.size() && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
                text = src.substr(i + 1, j - i - 1);
                skipTo(std::min(j + 1, src.size()));
            }
            if (c == '\'') {
                joinable = false;
            } else if (joinable) {
                out.back().text += text;
            } else {
                out.push_back({text, startLine});
                joinable = true;
            }
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
            skipTo(i + 1);
        }
    }
    return out;
}

const char* const kAssetFolders[] = {"GUI/", "Maps/", "Sound/", "Shaders/", "fonts/", "data/", "res/"};

bool startsWithAssetFolder(const std::string& text)
{
    return std::any_of(std::begin(kAssetFolders), std::end(kAssetFolders),
                       [&](const char* folder) { return text.rfind(folder, 0) == 0; });
}

bool endsWithExtension(const std::string& text)
{
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot + 1 == text.size() || text.find('/', dot) != std::string::npos) return false;
    return std::all_of(text.begin() + std::ptrdiff_t(dot + 1), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Names the code puts together at run time from a literal folder or stem and
// other text, with the printf form of what they become.
struct JoinedName {
    const char* literal;
    const char* file;
    const char* form;
};
const JoinedName kJoinedNames[] = {
    {"data/map_level_", "src/data/DataManager.cpp", "data/map_level_%d.json"},
    {"Maps/map_data_", "src/data/DataManager.cpp", "Maps/map_data_%d.json"},
    {"res/avatar/", "src/objects/AnimationManager.cpp", "res/avatar/%s_%d_%d.plist"},
};

// Single-number forms whose number is no land.
struct NumberRange {
    const char* form;
    int first;
    int last;
};
const NumberRange kNumberRanges[] = {
    {"Sound/Effect/dig_sand_snow_%d.mp3", 1, 2},  // one of two takes at random
};

// One asset form named in the code: where, and how it is written there.
struct NamedForm {
    std::string form;
    std::string site;  // "src/dir/File.cpp:line"
};

struct SourceScan {
    std::vector<NamedForm> forms;
    std::vector<std::string> faults;
};

SourceScan scanSources()
{
    const std::filesystem::path root(QUARVO_SOURCE_DIR);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    SourceScan scan;
    std::set<std::string> joinedSeen;
    for (const std::filesystem::path& path : files) {
        const std::string file = path.lexically_relative(root).generic_string();
        const std::optional<std::string> text = readText(path.string());
        if (!text) {
            scan.faults.push_back(file + ": unreadable");
            continue;
        }
        for (const Literal& literal : stringLiterals(*text)) {
            if (!startsWithAssetFolder(literal.text)) continue;
            const std::string site = file + ":" + std::to_string(literal.line);
            if (endsWithExtension(literal.text)) {
                scan.forms.push_back({literal.text, site});
                continue;
            }
            const auto joined =
                std::find_if(std::begin(kJoinedNames), std::end(kJoinedNames),
                             [&](const JoinedName& j) { return literal.text == j.literal && file == j.file; });
            if (joined == std::end(kJoinedNames)) {
                scan.faults.push_back(site + " names \"" + literal.text +
                                      "\" and joins the rest of the name on at run time: list it in kJoinedNames");
                continue;
            }
            scan.forms.push_back({joined->form, site});
            joinedSeen.insert(joined->literal);
        }
    }
    for (const JoinedName& joined : kJoinedNames)
        if (!joinedSeen.count(joined.literal))
            scan.faults.push_back(std::string(joined.file) + " no longer names \"" + joined.literal +
                                  "\": drop it from kJoinedNames");
    return scan;
}

// One printf conversion of a form: "%d", "%s", "%.4d", ...
struct Conversion {
    size_t begin;
    size_t end;  // one past its letter
    char letter;
};

std::vector<Conversion> conversionsOf(const std::string& form)
{
    std::vector<Conversion> found;
    for (size_t at = form.find('%'); at != std::string::npos; at = form.find('%', at + 1)) {
        const size_t letter = form.find_first_not_of("-+ #0123456789.", at + 1);
        if (letter != std::string::npos && (form[letter] == 'd' || form[letter] == 's'))
            found.push_back({at, letter + 1, form[letter]});
    }
    return found;
}

// The letters of a form's conversions in order: "" for a plain name, "dd" for
// "Land%d/map_%d".
std::string conversions(const std::string& form)
{
    std::string letters;
    for (const Conversion& c : conversionsOf(form)) letters += c.letter;
    return letters;
}

using Filler = std::variant<int, std::string>;

// The form with its conversions filled in order (one filler per conversion).
std::string fillForm(const std::string& form, const std::vector<Filler>& fillers)
{
    std::string out;
    size_t done = 0;
    const std::vector<Conversion> found = conversionsOf(form);
    for (size_t k = 0; k < found.size() && k < fillers.size(); ++k) {
        out += form.substr(done, found[k].begin - done);
        if (const int* number = std::get_if<int>(&fillers[k])) {
            char buf[32];
            std::snprintf(buf, sizeof buf, form.substr(found[k].begin, found[k].end - found[k].begin).c_str(), *number);
            out += buf;
        } else {
            out += std::get<std::string>(fillers[k]);
        }
        done = found[k].end;
    }
    return out + form.substr(done);
}

// The levels of a land: the "map1", "map2", ... members of its goal file.
int levelCount(LAND land)
{
    const std::optional<std::string> text =
        eng::FileUtils::getInstance()->getContents("Maps/map_data_" + std::to_string(land) + ".json");
    rapidjson::Document goals;
    if (!text || goals.Parse(text->c_str()).HasParseError() || !goals.IsObject()) return 0;
    int levels = 0;
    while (goals.HasMember(("map" + std::to_string(levels + 1)).c_str())) ++levels;
    return levels;
}

// Every name a form of the code stands for: one number is a land (or the
// form's own range), two are a land and one of its levels, a string and two
// numbers are the parts of a key of the animation load list. `fault` tells
// of a form no rule fills.
std::vector<std::string> expandForm(const std::string& form, const std::map<LAND, int>& levels, std::string& fault)
{
    const std::string letters = conversions(form);
    std::vector<std::vector<Filler>> fills;
    if (letters.empty()) {
        fills.push_back({});
    } else if (letters == "d") {
        const auto range = std::find_if(std::begin(kNumberRanges), std::end(kNumberRanges),
                                        [&](const NumberRange& r) { return form == r.form; });
        const int first = range == std::end(kNumberRanges) ? 1 : range->first;
        const int last = range == std::end(kNumberRanges) ? LAND_COUNT : range->last;
        for (int n = first; n <= last; ++n) fills.push_back({n});
    } else if (letters == "dd") {
        for (const auto& [land, count] : levels)
            for (int level = 1; level <= count; ++level) fills.push_back({land, level});
    } else if (letters == "sdd") {
        for (const AnimationKey& key : AnimationManager::gameAnimationKeys())
            fills.push_back({key.getTypeName(), key.getObjectId(), key.getVariant()});
    } else {
        fault = "no rule fills the conversions \"" + letters + "\"";
    }
    std::vector<std::string> names;
    for (const std::vector<Filler>& fill : fills) names.push_back(fillForm(form, fill));
    return names;
}

// Asset lookup as the game sets it up, put back as it was afterwards.
class GameAssetLookup {
public:
    GameAssetLookup()
        : root_(files()->getAssetRoot()), searchPaths_(files()->getSearchPaths())
    {
        files()->setAssetRoot(QUARVO_ASSET_ROOT);
        files()->setSearchPaths({"res"});
    }
    ~GameAssetLookup()
    {
        files()->setAssetRoot(root_);
        files()->setSearchPaths(searchPaths_);
    }
    GameAssetLookup(const GameAssetLookup&) = delete;
    GameAssetLookup& operator=(const GameAssetLookup&) = delete;

    static eng::FileUtils* files() { return eng::FileUtils::getInstance(); }

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
};

TEST(AssetNameScan, ReadsTheLiteralsTheCompilerSees)
{
    const std::string source = R"src(#include "data/Header.h"
// playSound("Sound/Effect/commented.mp3");
/* "GUI/commented.png"
 */ const char* a = "GUI/" /* joined */ "joined.png";
char q = '"'; int n = 0xFF'FF; const char* b = "Sound/\"quoted\".mp3";
auto r = R"x(Maps/"raw".jpg)x"; // "fonts/after.ttf"
f("Maps/a.png", "Maps/b.png");
)src";
    const std::vector<Literal> literals = stringLiterals(source);
    const std::vector<std::pair<std::string, int>> expected = {
        {"GUI/joined.png", 4}, {R"(Sound/\"quoted\".mp3)", 5}, {R"(Maps/"raw".jpg)", 6}, {"Maps/a.png", 7},
        {"Maps/b.png", 7}};
    ASSERT_EQ(literals.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(literals[i].text, expected[i].first);
        EXPECT_EQ(literals[i].line, expected[i].second) << expected[i].first;
    }
}

TEST(AssetNameScan, FillsFormsAsThePrintfCallsDo)
{
    const std::map<LAND, int> levels = {{1, 2}, {2, 1}};
    struct Case {
        std::string form;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"GUI/btn.png", {"GUI/btn.png"}},
        {"Maps/Land%d/bg.jpg", {"Maps/Land1/bg.jpg", "Maps/Land2/bg.jpg", "Maps/Land3/bg.jpg", "Maps/Land4/bg.jpg",
                                "Maps/Land5/bg.jpg"}},
        {"Sound/Effect/dig_sand_snow_%d.mp3", {"Sound/Effect/dig_sand_snow_1.mp3", "Sound/Effect/dig_sand_snow_2.mp3"}},
        {"res/Maps/Land%d/map_%.2d.tmx",
         {"res/Maps/Land1/map_01.tmx", "res/Maps/Land1/map_02.tmx", "res/Maps/Land2/map_01.tmx"}},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_EQ(expandForm(c.form, levels, fault), c.names) << c.form;
        EXPECT_EQ(fault, "") << c.form;
    }
    std::string fault;
    const std::vector<std::string> frameLists = expandForm("res/avatar/%s_%d_%d.plist", levels, fault);
    ASSERT_EQ(frameLists.size(), AnimationManager::gameAnimationKeys().size());
    EXPECT_EQ(frameLists.front(), "res/avatar/" + AnimationManager::gameAnimationKeys().front().toString() + ".plist");
    EXPECT_TRUE(expandForm("GUI/%d_%s.png", levels, fault).empty());
    EXPECT_NE(fault, "");
}

TEST(AssetCoverage, EveryAssetTheCodeNamesIsInTheAssetSet)
{
    GameAssetLookup lookup;
    const SourceScan scan = scanSources();
    for (const std::string& fault : scan.faults) ADD_FAILURE() << fault;
    ASSERT_FALSE(scan.forms.empty()) << "no asset name found under " << QUARVO_SOURCE_DIR << "/src";

    std::map<LAND, int> levels;
    for (LAND land = 1; land <= LAND_COUNT; ++land) {
        levels[land] = levelCount(land);
        EXPECT_GT(levels[land], 0) << "land " << land << " has no level in its goal file";
    }

    std::map<std::string, std::set<std::string>> namedAt;  // asset -> "site (form)"
    for (const NamedForm& named : scan.forms) {
        std::string fault;
        for (const std::string& name : expandForm(named.form, levels, fault))
            namedAt[name].insert(named.site + " (\"" + named.form + "\")");
        if (!fault.empty()) ADD_FAILURE() << named.site << ": \"" << named.form << "\": " << fault;
    }
    for (const auto& [name, sites] : namedAt) {
        std::string where;
        for (const std::string& site : sites) where += (where.empty() ? "" : ", ") + site;
        EXPECT_TRUE(lookup.files()->isFileExist(name)) << name << " is missing from the asset set; named at " << where;
    }
}

// What is wrong with the frames that the load list's animations show, one line
// each. A frame list that can't be read ends the program naming the file.
std::vector<std::string> animationFrameFaults()
{
    GameAssetLookup lookup;
    eng::TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    AnimationManager* store = AnimationManager::getInstance();
    constexpr float cell = 59.f;

    std::vector<std::string> faults;
    for (const AnimationKey& key : AnimationManager::gameAnimationKeys()) {
        for (const eng::RefPtr<CAnimation>& animation : store->getAnimations(key)) {
            auto frameName = [&](int index) {
                char name[160];
                std::snprintf(name, sizeof name, "%s_%d_%d/%d/image%.4d.png", key.getTypeName().c_str(),
                              key.getObjectId(), key.getVariant(), animation->getId(), index);
                return std::string(name);
            };
            const std::string what = key.toString() + " animation " + std::to_string(animation->getId());
            const int total = animation->getTotalFrame();
            if (total < 1) {
                faults.push_back(what + ": no frame");
                continue;
            }
            // A second facing follows the first where the list holds one.
            const int shown = cache->getSpriteFrameByName(frameName(total)) ? 2 * total : total;
            for (int i = 0; i < shown; ++i) {
                eng::SpriteFrame* frame = cache->getSpriteFrameByName(frameName(i));
                if (!frame)
                    faults.push_back(what + ": frame \"" + frameName(i) + "\" is missing");
                else if (!frame->getTexture() || frame->getTexture()->getPixelsWide() <= 0)
                    faults.push_back(what + ": frame \"" + frameName(i) + "\" has no texture");
                else if (frame->getOriginalSize().width != cell || frame->getOriginalSize().height != cell)
                    faults.push_back(what + ": frame \"" + frameName(i) + "\" is not one cell large");
            }
            if (cache->getSpriteFrameByName(frameName(shown)))
                faults.push_back(what + ": frame \"" + frameName(shown) + "\" is beyond its " + std::to_string(total) +
                                 " frames per facing");
        }
    }
    return faults;
}

// In a fresh process: the animation store is built once per program, and the
// other tests build it from their small fixture lists.
TEST(AnimationCoverage, EveryFrameTheLoadListShowsIsInItsFrameList)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::vector<std::string> faults = animationFrameFaults();
            for (const std::string& fault : faults) std::cerr << fault << '\n';
            std::exit(faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

} // namespace
