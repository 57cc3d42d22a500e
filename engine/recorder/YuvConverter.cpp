#include "engine/recorder/YuvConverter.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string failure(const char* step, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(step) + ": " + text;
}

void keepCallersBytes(void*, std::uint8_t*) {}

}  // namespace

YuvPicture::YuvPicture(int width, int height) : frame_(av_frame_alloc()) {
    if (!frame_) return;
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = width;
    frame_->height = height;
    if (av_frame_get_buffer(frame_, 0) < 0) av_frame_free(&frame_);
}

YuvPicture::~YuvPicture() { av_frame_free(&frame_); }

YuvConverter::~YuvConverter() {
    av_frame_free(&source_);
    sws_freeContext(context_);
}

std::optional<std::string> YuvConverter::open(int width, int height, int threads) {
    width_ = width;
    height_ = height;
    context_ = sws_alloc_context();
    source_ = av_frame_alloc();
    if (!context_ || !source_) return failure("colour converter", AVERROR(ENOMEM));
    av_opt_set_int(context_, "srcw", width, 0);
    av_opt_set_int(context_, "srch", height, 0);
    av_opt_set_int(context_, "src_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(context_, "dstw", width, 0);
    av_opt_set_int(context_, "dsth", height, 0);
    av_opt_set_int(context_, "dst_format", AV_PIX_FMT_YUV420P, 0);
    // Same size: only the chroma is averaged down, for which bilinear is plenty.
    av_opt_set_int(context_, "sws_flags", SWS_BILINEAR, 0);
    av_opt_set_int(context_, "threads", threads, 0);
    if (int ret = sws_init_context(context_, nullptr, nullptr); ret < 0) return failure("colour converter", ret);
    source_->format = AV_PIX_FMT_RGBA;
    source_->width = width;
    source_->height = height;
    return std::nullopt;
}

std::optional<std::string> YuvConverter::convert(const std::uint8_t* rgba, YuvPicture& out) {
    AVFrame* picture = out.frame();
    if (!picture) return failure("video frame", AVERROR(ENOMEM));
    // The encoder may still hold the picture's last contents; then it gets new ones.
    if (int ret = av_frame_make_writable(picture); ret < 0) return failure("video frame", ret);
    // The scaler keeps a reference to its source: lend it the caller's bytes, which outlive the call.
    const int stride = width_ * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * height_;
    source_->buf[0] = av_buffer_create(const_cast<std::uint8_t*>(rgba), bytes, keepCallersBytes, nullptr,
                                       AV_BUFFER_FLAG_READONLY);
    if (!source_->buf[0]) return failure("colour converter", AVERROR(ENOMEM));
    // Bottom row first: start at the last row and step backwards.
    source_->data[0] = const_cast<std::uint8_t*>(rgba) + static_cast<std::ptrdiff_t>(height_ - 1) * stride;
    source_->linesize[0] = -stride;
    const int ret = sws_scale_frame(context_, picture, source_);
    av_buffer_unref(&source_->buf[0]);
    if (ret < 0) return failure("colour converter", ret);
    return std::nullopt;
}

}  // namespace engine
