// Peak memory of `jaras-cli alarm add` storing a 500 MiB sound, against the same command
// storing an 8 KiB one: storing must cost memory by what the program is, not by the size
// of the sound. Two large sounds: MP3 frames all the way (the copy into Songs/ and the
// length measurement over every packet), and a short sound followed by a 500 MiB hole (a
// sparse file: a stretch of zeros without any frame, which the measurement must not keep).
//
// Each add runs on a fresh data folder made before it, as a whole process; its peak
// resident set comes from wait4. Rounds run the three sounds in random order, and each
// ratio is taken within one round. The figure to hold: a large sound's peak at most 1.2
// times the small one's plus 16 MiB.
//
// Usage: bench_sound_store [ROUNDS] [--cli PATH]   (PATH: another jaras-cli to weigh)

#include "child_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr qint64 Large_Size = qint64(500) << 20;
constexpr qint64 Small_Size = 8 << 10;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bench_sound_store: %s\n", what);
    std::exit(1);
}

QByteArray Fixture_Sound()
{
    QFile file(QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3"));
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read the fixture sound");
    return file.readAll();
}

// Silent MPEG-1 Layer III frames at 320 kbit/s, 44.1 kHz, mono, until `size` bytes: a
// sound whose every part is sound, 500 MiB of which play for some 3.6 hours (a lower
// rate would pass the end of the day).
void Write_Frames(const QString& path, qint64 size)
{
    constexpr int Frame_Size = 144 * 320000 / 44100;
    QByteArray frame(Frame_Size, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0xe0);
    frame[3] = char(0xc4);
    QByteArray block;
    while (block.size() < (4 << 20))
        block += frame;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail("cannot write a sound");
    for (qint64 left = size; left > 0;) {
        const qint64 part = std::min<qint64>(left, block.size());
        if (file.write(block.constData(), part) != part)
            Fail("cannot write a sound");
        left -= part;
    }
}

// The fixture, then a hole up to `size` bytes.
void Write_Sparse(const QString& path, const QByteArray& sound, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sound) != sound.size() || !file.resize(size))
        Fail("cannot write a sound");
}

struct TKind
{
    const char* Name;
    QString Sound;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    std::string program = JARAS_CLI_PATH;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--cli" && i + 1 < argc)
            program = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        Fail("cannot make a temporary folder");
    const QByteArray sound = Fixture_Sound();
    const std::array<TKind, 3> kinds{{{"8 KiB sound", dir.filePath(QStringLiteral("small.mp3"))},
                                      {"500 MiB of frames", dir.filePath(QStringLiteral("frames.mp3"))},
                                      {"500 MiB, mostly hole", dir.filePath(QStringLiteral("hole.mp3"))}}};
    Write_Frames(kinds[0].Sound, Small_Size);
    Write_Frames(kinds[1].Sound, Large_Size);
    Write_Sparse(kinds[2].Sound, sound, Large_Size);

    const std::string root = QFile::encodeName(dir.filePath(QStringLiteral("root"))).toStdString();
    const auto store = [&](const TKind& kind) {
        QDir(dir.filePath(QStringLiteral("root"))).removeRecursively();
        Run_Child({program, "--root", root, "init", "School"});
        Run_Child({program, "--root", root, "table", "add", "Term"});
        const TChild_Usage usage = Run_Child({program, "--root", root, "--yes", "alarm", "add", "--at", "07:00", "--sound",
                                              QFile::encodeName(kind.Sound).toStdString()});
        QDir(dir.filePath(QStringLiteral("root"))).removeRecursively();
        return usage.Peak_Mb;
    };

    std::mt19937 random(18);
    std::array<std::vector<double>, 3> peaks;
    std::array<std::vector<double>, 3> ratios;
    for (int round = 0; round < rounds; ++round) {
        std::array<int, 3> order{0, 1, 2};
        std::shuffle(order.begin(), order.end(), random);
        std::array<double, 3> peak{};
        for (const int kind : order)
            peak[kind] = store(kinds[kind]);
        for (int kind = 0; kind < 3; ++kind) {
            peaks[kind].push_back(peak[kind]);
            ratios[kind].push_back(peak[kind] / peak[0]);
        }
    }

    std::printf("Peak resident memory of jaras-cli alarm add (%s), %d rounds:\n", program.c_str(), rounds);
    std::printf("  %-22s %-24s %-24s %s\n", "sound", "peak MB min/median/max", "ratio to 8 KiB min/med/max",
                "within 1.2 x 8 KiB + 16 MB");
    const double bound = 1.2 * Spread(peaks[0]).Median + 16;
    bool within = true;
    for (int kind = 0; kind < 3; ++kind) {
        const TSpread peak = Spread(peaks[kind]);
        const TSpread ratio = Spread(ratios[kind]);
        const bool fits = peak.Max <= bound;
        within = within && fits;
        std::printf("  %-22s %6.1f %6.1f %6.1f     %6.2f %6.2f %6.2f      %s\n", kinds[kind].Name, peak.Min, peak.Median,
                    peak.Max, ratio.Min, ratio.Median, ratio.Max, kind == 0 ? "-" : fits ? "yes" : "NO");
    }
    std::printf("  bound: %.1f MB\n", bound);
    return within ? 0 : 1;
}
