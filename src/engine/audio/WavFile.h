#pragma once
// Writes a clip as a 16-bit mono WAV file, to listen to the synthesised sounds outside
// the game (tools/SoundDump, the developer panel).
#include <string>

#include "engine/audio/AudioClip.h"

namespace blob {

class WavFile {
public:
    // False with `error` set when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path, std::string* error);
};

}  // namespace blob
