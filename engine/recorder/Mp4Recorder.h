#pragma once
// The recorder over Mp4Writer, as a pipeline of three threads over a fixed set of buffers. The main thread
// copies each frame into a free RGBA buffer (or exchanges its own buffer for it); the converter thread turns
// it into a free yuv420p picture and hands the RGBA buffer back; the encoder thread encodes pictures and audio
// in order (the H.264 encoder adds threads of its own) and hands each picture back. Converting the next frame
// overlaps encoding this one. Memory stays flat however long the recording: a caller that outruns the encoder
// waits for a buffer.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/recorder/Mp4Writer.h"
#include "engine/recorder/Recorder.h"
#include "engine/recorder/YuvConverter.h"

namespace engine {

class Mp4Recorder : public Recorder {
public:
    static constexpr int kFrameBuffers = 3;  // RGBA, waiting for the converter
    static constexpr int kPictures = 3;      // yuv420p, waiting for the encoder
    static constexpr int kConverterThreads = 4;

    ~Mp4Recorder() override;

    std::optional<std::string> start(const RecorderSettings& settings) override;
    bool isRecording() const override { return recording_; }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override;
    void swapVideoFrame(std::vector<Color32>& pixels) override;
    void addAudio(std::span<const float> samples) override;
    std::shared_ptr<RecorderFinish> finish() override;

private:
    // The encoder's next piece of work: a picture's index, or audio samples; a picture that could not be
    // converted carries the error, which ends the recording's writing.
    struct Item {
        int picture = -1;
        std::vector<float> audio;
        std::optional<std::string> error;
    };

    void convertFrames();
    void encodeItems(std::shared_ptr<RecorderFinish> done);
    void joinWorkers();
    int takeFree(std::vector<int>& free, std::unique_lock<std::mutex>& lock);
    // Fills a free frame buffer (waiting for one) and queues it for the converter.
    template <class Fill> void queueFrame(Fill fill);

    bool recording_ = false;
    std::unique_ptr<Mp4Writer> writer_;
    std::unique_ptr<YuvConverter> converter_;
    std::vector<std::vector<Color32>> frames_;
    std::vector<std::unique_ptr<YuvPicture>> pictures_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> freeFrames_;
    std::deque<int> toConvert_;
    std::vector<int> freePictures_;
    std::deque<Item> toEncode_;
    bool ending_ = false;     // no more input
    bool converted_ = false;  // and the converter has passed on all of it
    std::shared_ptr<RecorderFinish> finishing_;
    std::thread converterThread_;
    std::thread encoderThread_;
};

}  // namespace engine
