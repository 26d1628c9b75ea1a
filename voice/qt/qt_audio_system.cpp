/*
 * Opens the default sound devices through Qt Multimedia. An open asks for the default device
 * afresh, turns the PcmFormat into Qt's form and passes both on, with the window and post_, to
 * QtWaveOut or QtWaveIn; a changed default is thus picked up at the next open.
 */
#include "voice/qt/qt_audio_system.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

#include "voice/qt/qt_wave_in.h"
#include "voice/qt/qt_wave_out.h"

namespace tallomere {

QAudioFormat ToQAudioFormat(const PcmFormat& format) {
  QAudioFormat qt;
  qt.setSampleRate(static_cast<int>(format.samplesPerSecond));
  qt.setChannelCount(format.channels);
  // Any width but 8 is taken as signed 16-bit. Block align and byte rate are not passed on, as Qt
  // works them out from the other values.
  qt.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  return qt;
}

std::unique_ptr<IWaveOut> QtAudioSystem::OpenOutput(const PcmFormat& format,
                                                    INotifyWindow* window) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  const QAudioFormat qtFormat = ToQAudioFormat(format);
  if (!window || device.isNull() || !device.isFormatSupported(qtFormat)) return nullptr;
  return QtWaveOut::Open(device, qtFormat, window, post_);
}

std::unique_ptr<IWaveIn> QtAudioSystem::OpenInput(const PcmFormat& format, INotifyWindow* window) {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  const QAudioFormat qtFormat = ToQAudioFormat(format);
  if (!window || device.isNull() || !device.isFormatSupported(qtFormat)) return nullptr;
  return QtWaveIn::Open(device, qtFormat, window, post_);
}

bool QtAudioSystem::HasInput() const { return !QMediaDevices::defaultAudioInput().isNull(); }

// Needs both an output and an input: a machine with speakers alone gives false.
bool QtAudioSystem::DevicesAvailable() {
  return !QMediaDevices::defaultAudioOutput().isNull() &&
         !QMediaDevices::defaultAudioInput().isNull();
}

}  // namespace tallomere
