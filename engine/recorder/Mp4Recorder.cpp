#include "engine/recorder/Mp4Recorder.h"

#include <algorithm>
#include <cstring>


namespace engine {

std::unique_ptr<Recorder> Recorder::createMp4() { return std::make_unique<Mp4Recorder>(); }

Mp4Recorder::~Mp4Recorder() { stopWorker(); }

void Mp4Recorder::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::optional<std::string> Mp4Recorder::start(const RecorderSettings& settings) {
    if (recording_) return "start: already recording";
    if (worker_.joinable()) worker_.join();  // the last recording's trailer
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 ||
        settings.frameRate <= 0 || settings.audioSampleRate < 0 ||
        (settings.audioSampleRate > 0 && (settings.audioChannels < 1 || settings.audioChannels > 2)))
        return "start: unusable settings";
    auto writer = std::make_unique<Mp4Writer>();
    if (auto error = writer->open(settings)) {
        writer->finish();
        return error;
    }
    settings_ = settings;
    writer_ = std::move(writer);
    const std::size_t bytes = static_cast<std::size_t>(settings.width) * settings.height * 4;
    buffers_.assign(kFrameBuffers, std::vector<std::uint8_t>(bytes));
    freeBuffers_.clear();
    for (int i = 0; i < kFrameBuffers; ++i) freeBuffers_.push_back(i);
    queue_.clear();
    ending_ = false;
    finishing_ = std::make_shared<RecorderFinish>(settings.path);
    recording_ = true;
    worker_ = std::thread([this, done = finishing_] { run(done); });
    return std::nullopt;
}

void Mp4Recorder::addVideoFrame(std::span<const std::uint8_t> rgba) {
    if (!recording_) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !freeBuffers_.empty(); });
    const int index = freeBuffers_.back();
    freeBuffers_.pop_back();
    lock.unlock();
    // A frame of another size would overrun the encoder: what is missing stays as the buffer had it.
    auto& buffer = buffers_[static_cast<std::size_t>(index)];
    std::memcpy(buffer.data(), rgba.data(), std::min(buffer.size(), rgba.size()));
    lock.lock();
    queue_.push_back(Item{index, {}});
    lock.unlock();
    changed_.notify_all();
}

void Mp4Recorder::addAudio(std::span<const float> samples) {
    if (!recording_ || settings_.audioSampleRate <= 0 || samples.empty()) return;
    const auto channels = static_cast<std::size_t>(settings_.audioChannels);
    std::vector<float> copy(samples.begin(), samples.begin() + static_cast<long>(samples.size() / channels * channels));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Item{-1, std::move(copy)});
    }
    changed_.notify_all();
}

std::shared_ptr<RecorderFinish> Mp4Recorder::finish() {
    if (!recording_) {
        auto failed = std::make_shared<RecorderFinish>();
        failed->fail("finish without start");
        return failed;
    }
    recording_ = false;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    // The worker writes the rest and the trailer, then reports on the main thread; joined at the next start
    // or when the recorder goes.
    return finishing_;
}

void Mp4Recorder::run(std::shared_ptr<RecorderFinish> done) {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
        if (queue_.empty()) break;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        if (item.videoBuffer >= 0) {
            writer_->writeVideo(buffers_[static_cast<std::size_t>(item.videoBuffer)].data());
            lock.lock();
            freeBuffers_.push_back(item.videoBuffer);
            lock.unlock();
            changed_.notify_all();
        } else {
            writer_->writeAudio(item.audio.data(), item.audio.size() / static_cast<std::size_t>(settings_.audioChannels));
        }
    }
    done->settle(writer_->finish());
}

}  // namespace engine
