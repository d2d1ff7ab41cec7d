#include "sound_length.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <dlfcn.h>

#include <cmath>
#include <memory>

namespace {

// libavformat and the codec libraries it needs add more than a hundred shared libraries
// to a process: loaded at start, their pages are most of the window's memory beyond a
// bare Qt window, though most sessions never measure a sound. So they are loaded the first
// time a length is asked for, by the names of the major versions built against.
#define JARAS_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)

struct TAv_Library
{
    decltype(&av_log_set_level) Log_Set_Level = nullptr;
    decltype(&avformat_open_input) Open_Input = nullptr;
    decltype(&avformat_find_stream_info) Find_Stream_Info = nullptr;
    decltype(&av_find_best_stream) Find_Best_Stream = nullptr;
    decltype(&av_read_frame) Read_Frame = nullptr;
    decltype(&avformat_close_input) Close_Input = nullptr;
    decltype(&av_packet_alloc) Packet_Alloc = nullptr;
    decltype(&av_packet_unref) Packet_Unref = nullptr;
    decltype(&av_packet_free) Packet_Free = nullptr;
    bool Loaded = false;

    TAv_Library()
    {
        // Never closed: the libraries stay for the rest of the process, as linked ones would.
        void* util = dlopen(JARAS_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        void* codec = dlopen(JARAS_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        void* format = dlopen(JARAS_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        if (util == nullptr || codec == nullptr || format == nullptr)
            return;
        Find(util, Log_Set_Level, "av_log_set_level");
        Find(format, Open_Input, "avformat_open_input");
        Find(format, Find_Stream_Info, "avformat_find_stream_info");
        Find(format, Find_Best_Stream, "av_find_best_stream");
        Find(format, Read_Frame, "av_read_frame");
        Find(format, Close_Input, "avformat_close_input");
        Find(codec, Packet_Alloc, "av_packet_alloc");
        Find(codec, Packet_Unref, "av_packet_unref");
        Find(codec, Packet_Free, "av_packet_free");
        Loaded = Log_Set_Level && Open_Input && Find_Stream_Info && Find_Best_Stream && Read_Frame && Close_Input
            && Packet_Alloc && Packet_Unref && Packet_Free;
        if (Loaded)
            Log_Set_Level(AV_LOG_QUIET);
    }

    template <class Function>
    static void Find(void* library, Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
    }
};

// Loaded once, on first use; thread-safe as every local static.
const TAv_Library& Av()
{
    static const TAv_Library library;
    return library;
}

struct TFormat_Closer
{
    void operator()(AVFormatContext* context) const { Av().Close_Input(&context); }
};

// For files whose header holds no length (an MP3 without a Xing or VBRI frame), the
// container only estimates from the bitrate; the packets tell the real length.
double Length_From_Packets(AVFormatContext* context, int stream_index)
{
    const TAv_Library& av = Av();
    AVPacket* packet = av.Packet_Alloc();
    if (packet == nullptr)
        return 0;
    const AVStream* stream = context->streams[stream_index];
    std::int64_t first = AV_NOPTS_VALUE;
    std::int64_t end = 0;
    std::int64_t summed = 0;
    while (av.Read_Frame(context, packet) >= 0) {
        if (packet->stream_index == stream_index) {
            summed += packet->duration;
            if (packet->pts != AV_NOPTS_VALUE) {
                if (first == AV_NOPTS_VALUE)
                    first = packet->pts;
                end = std::max(end, packet->pts + packet->duration);
            }
        }
        av.Packet_Unref(packet);
    }
    av.Packet_Free(&packet);
    const std::int64_t ticks = first != AV_NOPTS_VALUE ? end - first : summed;
    return ticks * av_q2d(stream->time_base);
}

}  // namespace

int Measure_Sound_Length_Ms(const QString& path)
{
    const TAv_Library& av = Av();
    if (!av.Loaded)
        return 0;
    AVFormatContext* raw = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (av.Open_Input(&raw, native.constData(), nullptr, nullptr) < 0)
        return 0;
    std::unique_ptr<AVFormatContext, TFormat_Closer> context(raw);
    if (av.Find_Stream_Info(context.get(), nullptr) < 0)
        return 0;
    const int stream_index = av.Find_Best_Stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_index < 0)
        return 0;
    double seconds = 0;
    if (context->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || context->duration == AV_NOPTS_VALUE)
        seconds = Length_From_Packets(context.get(), stream_index);
    else
        seconds = double(context->duration) / AV_TIME_BASE;
    return seconds > 0 ? int(std::lround(seconds * 1000.0)) : 0;
}
