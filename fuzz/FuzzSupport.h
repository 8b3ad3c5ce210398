#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share. Every target is a libFuzzer entry point:
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The input as bytes.
inline std::string inputText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process for the files a reader takes by path; ends with
// '/'. Made once, below $TMPDIR: libFuzzer ends without exit handlers, so
// scripts/fuzz.sh gives each run a folder in memory and removes it after.
const std::string& scratchFolder();

// Writes `bytes` to `path`, replacing it.
void writeScratchFile(const std::string& path, const std::string& bytes);
// Removes everything in the scratch folder except `keep` (a name in it).
void clearScratchFolder(const std::string& keep = {});

// Stops the process with `what` on standard error: a fault of the reader that
// the sanitizers cannot see.
[[noreturn]] void fuzzFault(const std::string& what);
