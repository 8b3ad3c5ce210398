#include "src/app/AssetError.h"

#include "engine/base/Log.h"

#include <cstdlib>

void exitOnAssetError(const std::string& message)
{
    eng::logError(message);
    std::exit(EXIT_FAILURE);
}
