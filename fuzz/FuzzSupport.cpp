/*
 * Scratch files and the failure exit used by the fuzz targets. The folder is made on the first
 * scratchFolder call and its name kept for the rest of the process; failures here end in
 * fuzzFault, which aborts so that the fuzzer registers a crash.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string makeScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "quarvo-fuzz-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the string's own buffer, so `pattern` afterwards holds the
    // real name.
    if (!mkdtemp(pattern.data())) fuzzFault("cannot make a scratch folder below " + fs::temp_directory_path().string());
    return pattern + '/';
}

} // namespace

const std::string& scratchFolder()
{
    static const std::string folder = makeScratchFolder();
    return folder;
}

void writeScratchFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) fuzzFault("cannot write " + path);
}

void clearScratchFolder(const std::string& keep)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratchFolder(), ec))
        if (entry.path().filename() != keep) fs::remove_all(entry.path(), ec);
}

void fuzzFault(const std::string& what)
{
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::abort();
}
