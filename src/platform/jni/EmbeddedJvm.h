#pragma once

#include "src/platform/PlatformServices.h"

#include <jni.h>

#include <memory>
#include <string>

// Desktop only: a Java virtual machine inside the game's process, standing in
// for the one a phone's runtime provides.

// The jar this build makes of the game's own Java side.
std::string builtJavaClassPath();

// Starts the process's Java VM on the calling thread with `classPath`; the
// Java side learns the data folder from the system property "quarvo.data".
// The VM keeps its own signal handlers off the game's (-Xrs) and lives until
// the process ends: a process can start only one. Null with `error` set to
// one line when it cannot start.
JavaVM* startEmbeddedJvm(const std::string& classPath, const std::string& dataFolder, std::string& error);

// JniServices over a VM started as above, the game's writable folder as its data folder.
std::unique_ptr<PlatformServices> createEmbeddedJavaServices(const std::string& classPath, std::string& error);
