#pragma once
// The gallery's sound buttons: each press plays the next variant of one synthesised
// sound as a one-shot; the music button starts and stops the looping track; the vibrate
// button asks the haptics service for a medium impact. Every press is logged with the
// play log's running total, so a run in a window can be checked from its output.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace blob {

class AudioSource;
class Text;

class GallerySoundBoard : public Component {
public:
    Text* status = nullptr;  // what was played last

    // Plays the next variant of a sound set of the SoundBank ("PlopFuse", "BlobDrop", ...).
    void Play(std::string_view set);
    void ToggleMusic();
    bool MusicPlaying() const;
    void Vibrate();

protected:
    void OnCreate() override;

private:
    void Show(const std::string& line);

    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    std::map<std::string, int, std::less<>> nextVariant;
};

}  // namespace blob
