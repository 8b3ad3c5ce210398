#include "src/app/AssetError.h"

#include "engine/base/Log.h"

#include <cstdlib>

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
