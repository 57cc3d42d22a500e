#pragma once
// The recorder over Mp4Writer. The main thread copies each frame into one of a fixed set of buffers and queues
// it; one worker converts and encodes in order (the H.264 encoder adds its own threads), then hands the buffer
// back. Memory stays flat however long the recording: a caller that outruns the encoder waits for a buffer.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/recorder/Mp4Writer.h"
#include "engine/recorder/Recorder.h"

namespace engine {

class Mp4Recorder : public Recorder {
public:
    static constexpr int kFrameBuffers = 4;

    ~Mp4Recorder() override;

    std::optional<std::string> start(const RecorderSettings& settings) override;
    bool isRecording() const override { return recording_; }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override;
    void addAudio(std::span<const float> samples) override;
    std::shared_ptr<RecorderFinish> finish() override;

private:
    // A queued piece of work: a video buffer's index, or audio samples.
    struct Item {
        int videoBuffer = -1;
        std::vector<float> audio;
    };

    void run(std::shared_ptr<RecorderFinish> done);
    void stopWorker();

    bool recording_ = false;
    std::unique_ptr<Mp4Writer> writer_;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    std::vector<int> freeBuffers_;
    bool ending_ = false;
    std::shared_ptr<RecorderFinish> finishing_;
    std::thread worker_;
};

}  // namespace engine
