#include "engine/recorder/Mp4Recorder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine {

std::unique_ptr<Recorder> Recorder::createMp4() { return std::make_unique<Mp4Recorder>(); }

Mp4Recorder::~Mp4Recorder() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    joinWorkers();
}

void Mp4Recorder::joinWorkers() {
    if (converterThread_.joinable()) converterThread_.join();
    if (encoderThread_.joinable()) encoderThread_.join();
}

std::optional<std::string> Mp4Recorder::start(const RecorderSettings& settings) {
    if (recording_) return "start: already recording";
    joinWorkers();  // the last recording's trailer
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 ||
        settings.frameRate <= 0 || settings.audioSampleRate < 0 ||
        (settings.audioSampleRate > 0 && (settings.audioChannels < 1 || settings.audioChannels > 2)))
        return "start: unusable settings";
    // The converter first: the writer leaves a file behind once it has opened one.
    auto converter = std::make_unique<YuvConverter>();
    if (auto error = converter->open(settings.width, settings.height, kConverterThreads)) return error;
    auto writer = std::make_unique<Mp4Writer>();
    if (auto error = writer->open(settings)) {
        writer->finish();
        return error;
    }
    settings_ = settings;
    writer_ = std::move(writer);
    converter_ = std::move(converter);
    // Made once per recording, so a recorder that goes on to another size fits it.
    frames_.assign(kFrameBuffers, std::vector<Color32>(static_cast<std::size_t>(settings.width) * settings.height));
    pictures_.clear();
    for (int i = 0; i < kPictures; ++i) pictures_.push_back(std::make_unique<YuvPicture>(settings.width, settings.height));
    freeFrames_.resize(kFrameBuffers);
    std::iota(freeFrames_.begin(), freeFrames_.end(), 0);
    freePictures_.resize(kPictures);
    std::iota(freePictures_.begin(), freePictures_.end(), 0);
    toConvert_.clear();
    toEncode_.clear();
    ending_ = converted_ = false;
    finishing_ = std::make_shared<RecorderFinish>(settings.path);
    recording_ = true;
    converterThread_ = std::thread([this] { convertFrames(); });
    encoderThread_ = std::thread([this, done = finishing_] { encodeItems(done); });
    return std::nullopt;
}

int Mp4Recorder::takeFree(std::vector<int>& free, std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [&] { return !free.empty(); });
    const int index = free.back();
    free.pop_back();
    return index;
}

template <class Fill> void Mp4Recorder::queueFrame(Fill fill) {
    std::unique_lock lock(mutex_);
    const int index = takeFree(freeFrames_, lock);
    lock.unlock();
    fill(frames_[static_cast<std::size_t>(index)]);
    lock.lock();
    toConvert_.push_back(index);
    lock.unlock();
    changed_.notify_all();
}

void Mp4Recorder::addVideoFrame(std::span<const std::uint8_t> rgba) {
    if (!recording_) return;
    // A frame of another size would overrun the converter: what is missing stays as the buffer had it.
    queueFrame([&](std::vector<Color32>& frame) {
        std::memcpy(frame.data(), rgba.data(), std::min(frame.size() * sizeof(Color32), rgba.size()));
    });
}

void Mp4Recorder::swapVideoFrame(std::vector<Color32>& pixels) {
    if (!recording_) return;
    if (pixels.size() != static_cast<std::size_t>(settings_.width) * settings_.height)
        return addVideoFrame({reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});
    queueFrame([&](std::vector<Color32>& frame) { frame.swap(pixels); });
}

void Mp4Recorder::addAudio(std::span<const float> samples) {
    if (!recording_ || settings_.audioSampleRate <= 0 || samples.empty()) return;
    const auto channels = static_cast<std::size_t>(settings_.audioChannels);
    std::vector<float> copy(samples.begin(), samples.begin() + static_cast<long>(samples.size() / channels * channels));
    {
        std::lock_guard lock(mutex_);
        toEncode_.push_back(Item{-1, std::move(copy), std::nullopt});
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
    // The workers write the rest and the trailer, then report on the main thread; joined at the next start
    // or when the recorder goes.
    return finishing_;
}

void Mp4Recorder::convertFrames() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !toConvert_.empty() || ending_; });
        if (toConvert_.empty()) break;
        const int frame = toConvert_.front();
        toConvert_.pop_front();
        const int picture = takeFree(freePictures_, lock);
        lock.unlock();
        auto error = converter_->convert(reinterpret_cast<const std::uint8_t*>(frames_[static_cast<std::size_t>(frame)].data()),
                                         *pictures_[static_cast<std::size_t>(picture)]);
        lock.lock();
        freeFrames_.push_back(frame);
        toEncode_.push_back(Item{picture, {}, std::move(error)});
        changed_.notify_all();
    }
    converted_ = true;
    changed_.notify_all();
}

void Mp4Recorder::encodeItems(std::shared_ptr<RecorderFinish> done) {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !toEncode_.empty() || converted_; });
        if (toEncode_.empty()) break;
        Item item = std::move(toEncode_.front());
        toEncode_.pop_front();
        lock.unlock();
        if (item.error) writer_->fail(*item.error);
        if (item.picture >= 0)
            writer_->writeVideo(*pictures_[static_cast<std::size_t>(item.picture)]);
        else
            writer_->writeAudio(item.audio.data(), item.audio.size() / static_cast<std::size_t>(settings_.audioChannels));
        lock.lock();
        if (item.picture >= 0) {
            freePictures_.push_back(item.picture);
            changed_.notify_all();
        }
    }
    lock.unlock();
    done->settle(writer_->finish());
}

}  // namespace engine
