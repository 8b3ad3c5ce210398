#pragma once

#include <string>

// Moves a saved file that cannot be read out of the way, to the first free name
// of "<path>.bad", "<path>.bad.1", "<path>.bad.2", ..., so that rewriting the
// file never destroys it. Answers the new name, or empty when it could not be
// moved.
std::string keepBrokenFileAside(const std::string& path);
