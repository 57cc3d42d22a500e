/*
 * Muxes encoded pictures and sound into an MP4 through libavformat and libavcodec. open() builds
 * the container and its encoders, then opens the file, then writes the header. Both write paths
 * end in State::encode(), which moves every ready packet from an encoder to the muxer. The first
 * error stays in State and gates what follows. finish() flushes the encoders, writes the trailer,
 * closes the file and deletes it if an error was recorded.
 */
#include "engine/recorder/Mp4Writer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace engine {

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// The file is closed first because pb is a field of the context being freed. Formats flagged
// AVFMT_NOFILE manage their own output, so there is nothing to close for them.
struct OutputFree {
    void operator()(AVFormatContext* f) const {
        if (!(f->oformat->flags & AVFMT_NOFILE)) avio_closep(&f->pb);
        avformat_free_context(f);
    }
};

// One encoded stream: its encoder, a reusable frame and packet, and the next presentation time.
struct Stream {
    AVStream* stream = nullptr;
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<AVFrame, FrameFree> frame;
    std::unique_ptr<AVPacket, PacketFree> packet;
    // Counted in the codec's time base: one per picture for video, one per sample of a channel for
    // audio.
    std::int64_t nextPts = 0;
};

}  // namespace

struct Mp4Writer::State {
    RecorderSettings settings;
    std::unique_ptr<AVFormatContext, OutputFree> output;
    Stream video;
    Stream audio;
    std::vector<float> pendingAudio;  // interleaved, less than one encoder frame
    bool fileOpened = false;
    bool headerWritten = false;
    std::optional<std::string> error;

    // Keeps only the first error; a later call leaves it alone. Returning false lets callers
    // report and leave in one statement.
    bool fail(const char* step, int code) {
        if (!error) error = std::string(step) + ": " + avError(code);
        return false;
    }

    // Sends a frame (null to flush) and writes every packet the encoder gives back.
    bool encode(Stream& s, AVFrame* frame) {
        int ret = avcodec_send_frame(s.codec.get(), frame);
        if (ret < 0) return fail("send frame", ret);
        for (;;) {
            ret = avcodec_receive_packet(s.codec.get(), s.packet.get());
            // EAGAIN means the encoder wants more input, EOF that a flush is complete; neither is
            // a failure. Draining until one of them appears leaves the encoder ready to accept the
            // next frame.
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return true;
            if (ret < 0) return fail("encode", ret);
            // Each picture lasts one frame; a last one without a duration would fall outside the file's
            // edit list, and players would drop it.
            if (s.packet->duration == 0 && s.codec->codec_type == AVMEDIA_TYPE_VIDEO) s.packet->duration = 1;
            // The muxer may have replaced the stream's time base while writing the header, so the
            // two can differ. From 1/30 to 1/15360, for example, a pts of 30 becomes 15360, still
            // one second.
            av_packet_rescale_ts(s.packet.get(), s.codec->time_base, s.stream->time_base);
            s.packet->stream_index = s.stream->index;
            // Takes over the packet's reference and leaves the packet blank, so the next turn can
            // reuse it. The muxer may hold packets back to interleave the two streams by time.
            ret = av_interleaved_write_frame(output.get(), s.packet.get());
            if (ret < 0) return fail("write packet", ret);
        }
    }

    bool addStream(Stream& s, const AVCodec* codec, const char* step) {
        s.stream = avformat_new_stream(output.get(), nullptr);
        s.codec.reset(avcodec_alloc_context3(codec));
        s.frame.reset(av_frame_alloc());
        s.packet.reset(av_packet_alloc());
        if (!s.stream || !s.codec || !s.frame || !s.packet) return fail(step, AVERROR(ENOMEM));
        s.stream->id = static_cast<int>(output->nb_streams) - 1;
        return true;
    }

    // Call it once the codec's fields are set, because opening the encoder fixes them. The
    // stream's parameters are copied afterwards, since opening also fills in the codec's extra
    // data.
    bool openStream(Stream& s, AVDictionary** options, const char* step) {
        // MP4 keeps codec headers in the file header rather than in the packets; the encoder has
        // to know before it opens.
        if (output->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int ret = avcodec_open2(s.codec.get(), s.codec->codec, options);
        if (ret < 0) return fail(step, ret);
        s.stream->time_base = s.codec->time_base;
        ret = avcodec_parameters_from_context(s.stream->codecpar, s.codec.get());
        if (ret < 0) return fail(step, ret);
        return true;
    }

    bool openVideo() {
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) return fail("find H.264 encoder", AVERROR_ENCODER_NOT_FOUND);
        if (!addStream(video, codec, "add video stream")) return false;
        AVCodecContext& c = *video.codec;
        c.width = settings.width;
        c.height = settings.height;
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        c.time_base = AVRational{1, settings.frameRate};
        c.framerate = AVRational{settings.frameRate, 1};
        // In pictures: 30 per second with a key frame every 3 seconds gives 90.
        c.gop_size = settings.frameRate * settings.keyFrameSeconds;
        c.bit_rate = settings.videoBitRate;
        c.thread_count = settings.encoderThreads;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", settings.preset.c_str(), 0);
        // Key frames exactly at the interval, so a player can seek by it.
        av_dict_set(&options, "x264-params", ("keyint=" + std::to_string(c.gop_size) + ":min-keyint=" +
                                              std::to_string(c.gop_size) + ":scenecut=0").c_str(), 0);
        bool ok = openStream(video, &options, "open video encoder");
        // Opening leaves the entries the encoder did not recognise in the dictionary, so it is
        // freed on success and failure alike.
        av_dict_free(&options);
        return ok;
    }

    bool openAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return fail("find AAC encoder", AVERROR_ENCODER_NOT_FOUND);
        if (!addStream(audio, codec, "add audio stream")) return false;
        AVCodecContext& c = *audio.codec;
        c.sample_fmt = AV_SAMPLE_FMT_FLTP;
        c.sample_rate = settings.audioSampleRate;
        c.bit_rate = 128'000;
        av_channel_layout_default(&c.ch_layout, settings.audioChannels);
        c.time_base = AVRational{1, c.sample_rate};
        if (!openStream(audio, nullptr, "open audio encoder")) return false;
        audio.frame->format = c.sample_fmt;
        audio.frame->sample_rate = c.sample_rate;
        // The encoder sets frame_size when it opens, so the frame can be sized only now. Its
        // buffer holds a full encoder frame, which is why encodeAudio() may pass fewer samples but
        // not more.
        audio.frame->nb_samples = c.frame_size;
        int ret = av_channel_layout_copy(&audio.frame->ch_layout, &c.ch_layout);
        if (ret < 0) return fail("audio frame", ret);
        ret = av_frame_get_buffer(audio.frame.get(), 0);
        if (ret < 0) return fail("audio frame", ret);
        return true;
    }

    // Encodes `frames` frames of the pending interleaved samples (at most one encoder frame).
    bool encodeAudio(std::size_t frames) {
        AVFrame& f = *audio.frame;
        // The encoder may still hold a reference to the samples sent last time; in that case the
        // frame gets a new buffer instead of overwriting them.
        int ret = av_frame_make_writable(&f);
        if (ret < 0) return fail("audio frame", ret);
        const int channels = settings.audioChannels;
        f.nb_samples = static_cast<int>(frames);
        // The encoder takes one plane per channel, so the interleaved samples are pulled apart: in
        // stereo, sample 5 of channel 1 comes from index 5 * 2 + 1 = 11.
        for (int ch = 0; ch < channels; ++ch) {
            auto* plane = reinterpret_cast<float*>(f.data[ch]);
            for (std::size_t i = 0; i < frames; ++i)
                plane[i] = std::clamp(pendingAudio[i * channels + ch], -1.0f, 1.0f);
        }
        f.pts = audio.nextPts;
        audio.nextPts += static_cast<std::int64_t>(frames);
        pendingAudio.erase(pendingAudio.begin(), pendingAudio.begin() + static_cast<long>(frames * channels));
        return encode(audio, &f);
    }
};

Mp4Writer::Mp4Writer() : state_(std::make_unique<State>()) {}
Mp4Writer::~Mp4Writer() = default;

std::optional<std::string> Mp4Writer::open(const RecorderSettings& settings) {
    State& s = *state_;
    s.settings = settings;
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not the module's log
    AVFormatContext* raw = nullptr;
    int ret = avformat_alloc_output_context2(&raw, nullptr, "mp4", settings.path.c_str());
    if (ret < 0 || !raw) {
        s.fail("open output", ret < 0 ? ret : AVERROR(EINVAL));
        return s.error;
    }
    raw->pb = nullptr;
    s.output.reset(raw);
    if (!s.openVideo()) return s.error;
    // With a rate of 0 the audio codec stays null, which writeAudio() and finish() test to skip
    // sound.
    if (settings.audioSampleRate > 0 && !s.openAudio()) return s.error;
    // Opened after the encoders, so a failure to set those up creates no file.
    if (!(s.output->oformat->flags & AVFMT_NOFILE)) {
        ret = avio_open(&s.output->pb, settings.path.c_str(), AVIO_FLAG_WRITE);
        if (ret < 0) {
            s.fail("open file", ret);
            return s.error;
        }
        // Tells finish() that there is a file to delete if anything fails from here on, the header
        // included.
        s.fileOpened = true;
    }
    ret = avformat_write_header(s.output.get(), nullptr);
    if (ret < 0) {
        s.fail("write header", ret);
        return s.error;
    }
    s.headerWritten = true;
    return std::nullopt;
}

void Mp4Writer::writeVideo(YuvPicture& picture) {
    State& s = *state_;
    if (s.error || !s.headerWritten) return;
    AVFrame* f = picture.frame();
    if (!f) {
        s.fail("video frame", AVERROR(ENOMEM));
        return;
    }
    // Timing comes from the count of pictures, not from a clock: at 30 per second, pts 45 is shown
    // at 1.5 s.
    f->pts = s.video.nextPts++;
    s.encode(s.video, f);
}

void Mp4Writer::fail(const std::string& error) {
    if (!state_->error) state_->error = error;
}

void Mp4Writer::writeAudio(const float* samples, std::size_t frames) {
    State& s = *state_;
    if (s.error || !s.headerWritten || !s.audio.codec) return;
    // Input of any length is collected and cut into encoder frames. With a frame size of 1024,
    // 1500 stereo frames give one encoded frame and leave 476 frames, or 952 floats, for the next
    // call.
    s.pendingAudio.insert(s.pendingAudio.end(), samples, samples + frames * s.settings.audioChannels);
    const auto frameSize = static_cast<std::size_t>(s.audio.codec->frame_size);
    while (!s.error && s.pendingAudio.size() >= frameSize * s.settings.audioChannels) s.encodeAudio(frameSize);
}

std::optional<std::string> Mp4Writer::finish() {
    State& s = *state_;
    if (s.headerWritten && !s.error) {
        if (s.audio.codec) {
            // The remainder goes out as a short frame. It must precede the flush, after which the
            // encoder accepts no more input.
            if (!s.pendingAudio.empty()) s.encodeAudio(s.pendingAudio.size() / s.settings.audioChannels);
            if (!s.error) s.encode(s.audio, nullptr);
        }
        // The encoder may be holding pictures back; they have to reach the muxer before the
        // trailer is written.
        if (!s.error) s.encode(s.video, nullptr);
        int ret = av_write_trailer(s.output.get());
        if (ret < 0) s.fail("write trailer", ret);
    }
    // Closes the file before it may be removed below, as some platforms refuse to delete an open
    // one. The writer has no output after this.
    s.output.reset();
    // A file that could not be finished is no video: leave nothing half-written behind.
    if (s.error && s.fileOpened) {
        std::error_code ignored;
        std::filesystem::remove(s.settings.path, ignored);
    }
    return s.error;
}

}  // namespace engine
