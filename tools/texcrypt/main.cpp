// texcrypt: turns a PNG or JPEG into the engine's enciphered texture format
// and back.
//
//   texcrypt [--key K0,K1,K2,K3] in.png out.qtex
//   texcrypt --decode [--key K0,K1,K2,K3] in.qtex out.png
//
// Without --key the build's texture key is used.

#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCipher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns 2, the exit status for a bad command line; main returns 1 when a file can't be read,
// decoded or written.
int usage()
{
    std::fprintf(stderr,
                 "usage: texcrypt [--key K0,K1,K2,K3] in.png out.qtex\n"
                 "       texcrypt --decode [--key K0,K1,K2,K3] in.qtex out.png\n"
                 "Key words are 32-bit numbers (0x... for hexadecimal); the default is the build's key.\n");
    return 2;
}

// Words are stored as they are parsed, so a false return can leave key partly overwritten; main
// exits in that case.
bool parseKey(const std::string& text, eng::TextureKey& key)
{
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        errno = 0;
        // Base 0 lets the prefix pick the radix: 0x10 is 16, 010 is 8 and 10 is ten.
        const unsigned long long v = std::strtoull(p, &end, 0);
        // strtoull accepts a minus sign and wraps the value around, so a leading '-' needs its own
        // test.
        if (end == p || errno == ERANGE || v > 0xFFFFFFFFull || *p == '-') return false;
        key[size_t(i)] = uint32_t(v);
        if (i < 3 && *end != ',') return false;
        // Steps over the comma after the first three words but stays at the end of the fourth, so
        // "1,2,3,4,5" leaves p at ",5" and the final check refuses it.
        p = end + (i < 3 ? 1 : 0);
    }
    return *p == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    eng::TextureKey key{QUARVO_TEXTURE_KEY};
    bool decode = false;
    std::string paths[2];
    int npaths = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--decode") {
            decode = true;
        } else if (arg == "--key") {
            // The bounds test must come first, since ++i then consumes the key so that the loop
            // doesn't take it for a path.
            if (i + 1 >= argc || !parseKey(argv[++i], key)) {
                std::fprintf(stderr, "texcrypt: --key takes four comma-separated 32-bit words\n");
                return 2;
            }
        } else if (npaths < 2 && !arg.empty() && arg[0] != '-') {
            paths[npaths++] = arg;
        } else {
            return usage();
        }
    }
    if (npaths != 2) return usage();

    const std::optional<std::string> bytes = eng::FileUtils::getInstance()->getContents(paths[0]);
    if (!bytes) {
        std::fprintf(stderr, "texcrypt: %s: can't be read\n", paths[0].c_str());
        return 1;
    }
    eng::Image image;
    std::string error;
    // Both directions decode the input with the same call and key; --decode only selects the
    // output format below.
    if (!eng::ImageCodec::decode(*bytes, key, image, error)) {
        std::fprintf(stderr, "texcrypt: %s: %s\n", paths[0].c_str(), error.c_str());
        return 1;
    }
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    // Only savePng gets error to fill in; the other branch reports failure through its result
    // alone.
    const bool written = decode ? eng::ImageCodec::savePng(image, paths[1], error)
                                : files->writeFileAtomically(paths[1], eng::TextureCipher::encode(image, key));
    if (!written) {
        std::fprintf(stderr, "texcrypt: %s: can't be written %s\n", paths[1].c_str(), error.c_str());
        return 1;
    }
    return 0;
}
