/*
 * Ends the program on a broken asset set: the message for a missing file gains the folder searched
 * and goes through the general exit, which logs it and leaves with the stored status.
 */
#include "src/app/AssetError.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <filesystem>

namespace {
int exitStatus = EXIT_FAILURE;
}

void setAssetErrorExitStatus(int status)
{
    exitStatus = status;
}

void exitOnAssetError(const std::string& message)
{
    eng::logError(message);
    std::exit(exitStatus);
}

void exitOnMissingAsset(const std::string& path)
{
    exitOnAssetError(path + ": missing or unreadable in the asset folder " + eng::FileUtils::getInstance()->getAssetRoot() +
                     " (--assets DIR names the folder that holds res/)");
}

std::string assetFolderFault(const std::string& root)
{
    std::error_code ec;
    // With the error_code overload a path that can't be examined counts as no folder instead of
    // throwing.
    if (std::filesystem::is_directory(std::filesystem::path(root) / "res", ec)) return {};
    return "no assets: the asset folder " + root + " holds no res/ folder (--assets DIR names the folder that holds res/)";
}
