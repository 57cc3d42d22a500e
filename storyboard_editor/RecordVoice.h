#pragma once
// The voice recorder (Singleton<RecordVoice>) and the WAV writer (SaveWav): one capture of the microphone per
// hold of the record button, trimmed to the seconds held, written as 16-bit PCM and handed to the host.
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
}

namespace avm {

class RecordVoice : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> goAudioSource;
    engine::Ref<engine::GameObject> m_curObj;
    std::string m_filePath;
    bool isStart = true;
    bool m_canVoice = false;

    void Start() override;
    void StartRecord();
    void startRecVoice();
    void Stop();
    void ProcessVoiceData();
    void Play();
    void updateOSS_Voice();
    // The first ceil(15 - time) seconds of the capture (all of it when time < 0).
    static engine::Ref<engine::AudioClip> CutBlankSection(const engine::Ref<engine::AudioClip>& clip, float time);

    engine::Ref<engine::AudioClip> recording() const;
    void setRecording(engine::Ref<engine::AudioClip> clip);

private:
    engine::Ref<engine::AudioSource> player();
};

class SaveWav {
public:
    static constexpr int HEADER_SIZE = 44;
    // Writes the clip as a WAV file named `fileName` (".wav" added when missing) in the persistent data folder.
    // Returns the full path, or "" when the file could not be written (nothing is left behind then).
    static std::string SaveVoiceFile(std::string fileName, const engine::AudioClip& clip);
    // The bytes of the file: the 44-byte header and the samples, each v clamped to -1..1 and truncated from
    // v * 32767 to 16 bits, little-endian.
    static std::string wavBytes(const engine::AudioClip& clip);
};

}  // namespace avm
