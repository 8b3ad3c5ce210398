#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A file the game saves is never larger than this; a larger one is broken.
constexpr std::size_t kMaxSavedFileSize = 1 << 20;

// A saved file, whole. nullopt, with `problem` saying why, when it can't be
// read, is no regular file (a FIFO, a device, a folder: never opened for
// reading) or is larger than kMaxSavedFileSize (nothing beyond that much is
// read).
std::optional<std::string> readSavedFile(const std::string& path, std::string& problem);

// Moves a saved file that cannot be read out of the way, to the first free name
// of "<path>.bad", "<path>.bad.1", ... "<path>.bad.99", so that rewriting the
// file never destroys it. Answers the new name, or empty when it could not be
// moved (all hundred names taken, or the move failed): the caller must then
// leave the file as it is and save nothing over it for the rest of the run.
std::string keepBrokenFileAside(const std::string& path);
