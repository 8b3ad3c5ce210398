#pragma once

#include "engine/audio/AudioEngine.h"

#include <memory>

namespace eng {

// An engine that plays through SDL2_mixer on the default audio device.
// Null, with the one log line "no sound device; playing silently" and
// nothing from the sound libraries, when the device can't be opened. Sound
// files are read through FileUtils; a file that can't be read or decoded
// is reported once (naming it) and then plays as silence.
std::unique_ptr<AudioEngine> createSdlAudioEngine();

} // namespace eng
