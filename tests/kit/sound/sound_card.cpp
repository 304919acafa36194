#include "tests/kit/sound/sound_card.h"

#include "tests/kit/folders.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace tessaly::testkit {
namespace {

constexpr int kRate = 44100;

class SoundServer {
public:
    SoundServer()
    {
        const QString socket = m_folder.filePath("socket");
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            environment.insert(variable, m_folder.path());
        m_server.emplace(
            "pulseaudio",
            QStringList{"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm",
                        "--realtime=no", "--high-priority=no", "--log-level=0",
                        "--load=module-null-sink sink_name=speaker rate=44100 norewinds=1",
                        "--load=module-remap-source source_name=microphone master=speaker.monitor",
                        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            environment);
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        EXPECT_TRUE(WaitUntil([&] { return QFile::exists(socket); }));
        Run("pactl", {"set-default-source", "microphone"});
    }

private:
    /// Not in the temporary folder, which is emptied between tests.
    QTemporaryDir m_folder{qEnvironmentVariable("XDG_RUNTIME_DIR") + "/sound"};
    std::optional<ChildProcess> m_server;
};

QByteArray Chunk(const QByteArray& name, const QByteArray& contents)
{
    QByteArray size(sizeof(quint32), '\0');
    qToLittleEndian<quint32>(contents.size(), size.data());
    return name + size + contents;
}

} // namespace

void UseSoundCard()
{
    static std::optional<SoundServer> server;
    if (!server) {
        server.emplace();
        qAddPostRoutine([] { server.reset(); });
    }
}

Listener::Listener()
    : m_recorder("parec", {"--device=speaker.monitor", "--raw", "--format=s16le", "--channels=1",
                           "--rate=44100", "--latency-msec=50"})
{
    EXPECT_TRUE(WaitUntil([this] { return m_recorder.bytesAvailable() > 0; }));
}

bool Listener::Hears(const std::vector<double>& frequencies)
{
    constexpr qint64 kWindow = kRate / 20 * sizeof(qint16);
    constexpr double kAudible = 0.01;
    return WaitUntil([&] {
        while (m_recorder.bytesAvailable() >= kWindow) {
            const QByteArray window = m_recorder.read(kWindow);
            if (std::ranges::all_of(frequencies,
                                    [&](double tone) { return Amplitude(window, tone) > kAudible; }))
                return true;
        }
        return false;
    });
}

double Amplitude(const QByteArray& samples, double frequency)
{
    const qsizetype count = samples.size() / 2;
    std::complex<double> sum;
    for (qsizetype i = 0; i < count; ++i) {
        const double value = qFromLittleEndian<qint16>(samples.constData() + 2 * i);
        sum += value * std::polar(1.0, 2 * std::numbers::pi * frequency * i / kRate);
    }
    return 2 * std::abs(sum) / count / INT16_MAX;
}

QString WriteTone(const QString& path, double frequency, double seconds)
{
    const auto count = static_cast<qsizetype>(seconds * kRate);
    QByteArray samples(2 * count, '\0');
    for (qsizetype i = 0; i < count; ++i) {
        const double value = std::sin(2 * std::numbers::pi * frequency * i / kRate) * INT16_MAX / 2;
        qToLittleEndian(static_cast<qint16>(value), samples.data() + 2 * i);
    }
    const QByteArray mono44100 = QByteArray::fromHex("0100 0100 44ac0000 88580100 0200 1000");
    return WriteFile(path, Chunk("RIFF", "WAVE" + Chunk("fmt ", mono44100) + Chunk("data", samples)));
}

QString WriteMidi(const QString& path)
{
    const QByteArray song = "MThd" + QByteArray::fromHex("00000006 0000 0001 0060") + "MTrk" +
                            QByteArray::fromHex("0000000f 00c049 0090457f 60804500 00ff2f00");
    return WriteFile(path, path.endsWith(".rmi") ? Chunk("RIFF", "RMID" + Chunk("data", song)) : song);
}

} // namespace tessaly::testkit
