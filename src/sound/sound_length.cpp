#include "sound/sound_length.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    decltype(&avformat_alloc_context) Alloc_Context = nullptr;
    decltype(&avio_alloc_context) Alloc_Io = nullptr;
    decltype(&avio_context_free) Free_Io = nullptr;
    decltype(&av_malloc) Malloc = nullptr;
    decltype(&av_freep) Freep = nullptr;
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
        Find(format, Alloc_Context, "avformat_alloc_context");
        Find(format, Alloc_Io, "avio_alloc_context");
        Find(format, Free_Io, "avio_context_free");
        Find(util, Malloc, "av_malloc");
        Find(util, Freep, "av_freep");
        Loaded = Log_Set_Level && Open_Input && Find_Stream_Info && Find_Best_Stream && Read_Frame && Close_Input
            && Packet_Alloc && Packet_Unref && Packet_Free && Alloc_Context && Alloc_Io && Free_Io && Malloc && Freep;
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

// The bytes of a sound file as libavformat reads them, with a bound on how much it may
// read without a packet coming out. An MP3 demuxer hands its bytes to a parser that
// keeps everything it has not found a frame in: a long stretch of bytes that holds no
// frame (a file of zeros, a sparse file, a tail of padding) would otherwise be held in
// memory whole, and more than once while its buffer grows. No real sound has a packet
// anywhere near this size; after it, the file is taken to end there. The header may
// take more: tags can carry pictures.
class TBounded_Input
{
public:
    static constexpr std::int64_t Max_Bytes_Without_Packet = std::int64_t(4) << 20;
    static constexpr std::int64_t Max_Header_Bytes = std::int64_t(64) << 20;

    explicit TBounded_Input(const QString& path) : Handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~TBounded_Input()
    {
        if (Io != nullptr) {
            // libavformat may have put another buffer in place of the one given.
            Av().Freep(&Io->buffer);
            Av().Free_Io(&Io);
        }
        if (Handle >= 0)
            ::close(Handle);
    }
    TBounded_Input(const TBounded_Input&) = delete;
    TBounded_Input& operator=(const TBounded_Input&) = delete;

    // The reader for a format context; null when the file cannot be opened.
    AVIOContext* Reader()
    {
        if (Handle < 0)
            return nullptr;
        constexpr int Buffer_Size = 64 * 1024;
        auto* buffer = static_cast<unsigned char*>(Av().Malloc(Buffer_Size));
        if (buffer == nullptr)
            return nullptr;
        Io = Av().Alloc_Io(buffer, Buffer_Size, 0, this, &TBounded_Input::Read, nullptr, &TBounded_Input::Seek);
        if (Io == nullptr) {
            void* unused = buffer;
            Av().Freep(&unused);
        }
        return Io;
    }

    // From here on, at most `bytes` until the next call.
    void Allow(std::int64_t bytes)
    {
        Read_Since_Packet = 0;
        Allowed = bytes;
    }
    // A packet came out: the next one may again take up to the bound.
    void Packet_Seen() { Allow(Max_Bytes_Without_Packet); }

private:
    static int Read(void* opaque, std::uint8_t* buffer, int size)
    {
        auto& input = *static_cast<TBounded_Input*>(opaque);
        const std::int64_t allowed = input.Allowed - input.Read_Since_Packet;
        if (allowed <= 0)
            return AVERROR_EOF;
        for (;;) {
            const ssize_t got = ::read(input.Handle, buffer, std::size_t(std::min<std::int64_t>(size, allowed)));
            if (got > 0) {
                input.Read_Since_Packet += got;
                return int(got);
            }
            if (got == 0)
                return AVERROR_EOF;
            if (errno != EINTR)
                return AVERROR(errno);
        }
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto& input = *static_cast<TBounded_Input*>(opaque);
        if (whence & AVSEEK_SIZE) {
            struct stat status {};
            return ::fstat(input.Handle, &status) == 0 ? std::int64_t(status.st_size) : AVERROR(errno);
        }
        const off_t position = ::lseek(input.Handle, off_t(offset), whence & ~AVSEEK_FORCE);
        return position < 0 ? AVERROR(errno) : std::int64_t(position);
    }

    int Handle = -1;
    AVIOContext* Io = nullptr;
    std::int64_t Read_Since_Packet = 0;
    std::int64_t Allowed = Max_Bytes_Without_Packet;
};

struct TFormat_Closer
{
    void operator()(AVFormatContext* context) const { Av().Close_Input(&context); }
};

// For files whose header holds no length (an MP3 without a Xing or VBRI frame), the
// container only estimates from the bitrate; the packets tell the real length.
double Length_From_Packets(AVFormatContext* context, int stream_index, TBounded_Input& input)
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
        input.Packet_Seen();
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
    // Declared first: the format context reads through it until it is closed.
    TBounded_Input input(path);
    AVIOContext* reader = input.Reader();
    AVFormatContext* raw = reader != nullptr ? av.Alloc_Context() : nullptr;
    if (raw == nullptr)
        return 0;
    raw->pb = reader;
    input.Allow(TBounded_Input::Max_Header_Bytes);
    // The name still counts in guessing the format, as the extension does for a file opened by name.
    const QByteArray native = QFile::encodeName(path);
    if (av.Open_Input(&raw, native.constData(), nullptr, nullptr) < 0)
        return 0;
    std::unique_ptr<AVFormatContext, TFormat_Closer> context(raw);
    input.Packet_Seen();
    if (av.Find_Stream_Info(context.get(), nullptr) < 0)
        return 0;
    input.Packet_Seen();
    const int stream_index = av.Find_Best_Stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_index < 0)
        return 0;
    double seconds = 0;
    if (context->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || context->duration == AV_NOPTS_VALUE)
        seconds = Length_From_Packets(context.get(), stream_index, input);
    else
        seconds = double(context->duration) / AV_TIME_BASE;
    return seconds > 0 ? int(std::lround(seconds * 1000.0)) : 0;
}
