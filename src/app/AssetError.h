#pragma once

#include <string>

// A broken asset set is no state play can go on from: write one log line
// naming the asset and what is wrong with it, then leave the program.
[[noreturn]] void exitOnAssetError(const std::string& message);
// The status exitOnAssetError leaves with: 1 unless a tool chooses another.
void setAssetErrorExitStatus(int status);
