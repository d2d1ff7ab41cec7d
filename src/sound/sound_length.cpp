#include "sound_length.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cmath>
#include <memory>

namespace {

struct TFormat_Closer
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

// For files whose header holds no length (an MP3 without a Xing or VBRI frame), the
// container only estimates from the bitrate; the packets tell the real length.
double Length_From_Packets(AVFormatContext* context, int stream_index)
{
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr)
        return 0;
    const AVStream* stream = context->streams[stream_index];
    std::int64_t first = AV_NOPTS_VALUE;
    std::int64_t end = 0;
    std::int64_t summed = 0;
    while (av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == stream_index) {
            summed += packet->duration;
            if (packet->pts != AV_NOPTS_VALUE) {
                if (first == AV_NOPTS_VALUE)
                    first = packet->pts;
                end = std::max(end, packet->pts + packet->duration);
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    const std::int64_t ticks = first != AV_NOPTS_VALUE ? end - first : summed;
    return ticks * av_q2d(stream->time_base);
}

}  // namespace

int Measure_Sound_Length_Ms(const QString& path)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (avformat_open_input(&raw, native.constData(), nullptr, nullptr) < 0)
        return 0;
    std::unique_ptr<AVFormatContext, TFormat_Closer> context(raw);
    if (avformat_find_stream_info(context.get(), nullptr) < 0)
        return 0;
    const int stream_index = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_index < 0)
        return 0;
    double seconds = 0;
    if (context->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || context->duration == AV_NOPTS_VALUE)
        seconds = Length_From_Packets(context.get(), stream_index);
    else
        seconds = double(context->duration) / AV_TIME_BASE;
    return seconds > 0 ? int(std::lround(seconds * 1000.0)) : 0;
}
