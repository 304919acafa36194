#include "shared/sound/record_sound_dialog.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "platform/sound/player.h"
#include "platform/sound/recorder.h"
#include "resources/strings/sound.h"
#include "shared/support/art.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_record_sound_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kRecordSoundTopic{17771};

class CDlgRecordSound : public QDialog {
public:
    CDlgRecordSound(QString path, QWidget* parent) : QDialog(parent), m_path(std::move(path))
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kRecordSoundTopic);
        m_ui.record->setIcon(Icon("media-record"));
        m_ui.stop->setIcon(Icon("media-playback-stop"));
        m_ui.play->setIcon(Icon("media-playback-start"));
        m_ui.clear->setIcon(Icon("edit-clear"));

        OnClick(m_ui.record, [this] { return m_recorder.Start(); });
        OnClick(m_ui.play, [this] { return m_player.Play(m_recorder.ToSource()); });
        connect(m_ui.stop, &QPushButton::clicked, this, &CDlgRecordSound::Stop);
        connect(m_ui.clear, &QPushButton::clicked, this, [this] {
            m_recorder.Clear();
            Stop();
        });
        connect(&m_recorder, &sound::Recorder::Grown, this, &CDlgRecordSound::ShowState);
        connect(&m_player, &sound::Player::Finished, this, &CDlgRecordSound::ShowState);
        ShowState();
    }

    void accept() override
    {
        Stop();
        if (m_recorder.IsEmpty())
            return reject();
        try {
            WriteFileAtomically(m_path, m_recorder.ToWaveFile());
            QDialog::accept();
        } catch (const Error& error) {
            ShowMessageBox(error.Text(), Severity::Error);
        }
    }

private:
    void OnClick(QPushButton* button, std::function<bool()> openDevice)
    {
        connect(button, &QPushButton::clicked, this, [this, openDevice = std::move(openDevice)] {
            if (!openDevice())
                ShowMessageBox(LoadString(ids::SoundDeviceFailed));
            ShowState();
            m_ui.stop->setFocus();
        });
    }

    void Stop()
    {
        m_recorder.Stop();
        m_player.Stop();
        ShowState();
    }

    void ShowState()
    {
        const bool busy = m_recorder.IsRecording() || m_player.IsPlaying();
        m_ui.record->setEnabled(!busy && sound::Recorder::HasInput());
        m_ui.stop->setEnabled(busy);
        m_ui.play->setEnabled(!busy && !m_recorder.IsEmpty());
        m_ui.clear->setEnabled(!m_recorder.IsEmpty());
        m_ui.level->setValue(m_recorder.Level());
        const double seconds = std::chrono::duration<double>(m_recorder.Length()).count();
        m_ui.length->setText(FormatString(ids::RecordingLength, {QLocale().toString(seconds, 'f', 1)}));
    }

    Ui::RecordSoundDialog m_ui;
    QString m_path;
    sound::Recorder m_recorder;
    sound::Player m_player;
};

} // namespace

bool RecordSound(const QString& path, QWidget* parent)
{
    if (!sound::Recorder::HasInput())
        ShowMessageBox(LoadString(ids::SoundDeviceFailed));
    const bool saved = CDlgRecordSound(path, parent).exec() == QDialog::Accepted;
    if (!saved)
        QFile::remove(path);
    return saved;
}

} // namespace tessaly
