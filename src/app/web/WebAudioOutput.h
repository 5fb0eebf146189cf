#pragma once
// The sound players made audible through the page's Web Audio: each clip is handed to the page
// once, each playing player is a source node with its own gain (0 when muted). The page's
// audio starts on the player's first tap or key, as browsers require; a looping clip that was
// playing by then starts with it, shorter ones from before are not heard.

#include "platform/Audio.h"

#include <map>
#include <memory>

class WebAudioOutput final : public AudioOutput {
public:
    WebAudioOutput();

    void Started(AudioPlayer& player) override;
    void Stopped(AudioPlayer& player) override;
    void Changed(AudioPlayer& player) override;

private:
    int ClipId(const std::shared_ptr<const AudioClip>& clip);

    std::map<const AudioClip*, std::pair<int, std::shared_ptr<const AudioClip>>> clips_;
    std::map<const AudioPlayer*, int> voices_;
    int nextId_ = 1;
};
