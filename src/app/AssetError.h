#pragma once

#include <string>

// A broken asset set is no state play can go on from: write one log line
// naming the asset and what is wrong with it, then leave the program.
[[noreturn]] void exitOnAssetError(const std::string& message);
// The same for an asset that isn't there or can't be read: the line also
// names the asset folder searched and the option that names another.
[[noreturn]] void exitOnMissingAsset(const std::string& path);
// Empty when `root` holds the res/ folder of an asset set, else the line
// that says it does not.
std::string assetFolderFault(const std::string& root);
// The status exitOnAssetError leaves with: 1 unless a tool chooses another.
void setAssetErrorExitStatus(int status);
