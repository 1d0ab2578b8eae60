#include "ProgramCore.h"

#include "PortChoice.h"

#include "Bandwidths.h"

ProgramCore::ProgramCore(const CommandLine &command, std::unique_ptr<EkdPort> port)
    : cmd(command),
      receiver(std::make_unique<Receiver>(port ? std::move(port) : choosePort(cmd, settings))),
      onAir(receiver.get(), &schedule), rigctl(receiver.get(), settings.rigctl()),
      sound(settings.sound()), recordings(&sound.stream(), settings.recording()),
      web({receiver.get(), &records, &schedule, &onAir}, settings.web()) {
  if (!cmd.simulate)
    connect(receiver.get(), &Receiver::portOpened, this,
            [this](const QString &name) { settings.setPort(name); });
  connect(&rigctl, &ServerFeature::settingsChanged, this,
          [this] { settings.setRigctl(rigctl.settings()); });
  connect(&web, &ServerFeature::settingsChanged, this, [this] { settings.setWeb(web.settings()); });
  connect(&sound, &ServerFeature::settingsChanged, this,
          [this] { settings.setSound(sound.settings()); });
  web.page().setSound(&sound.stream());
  connect(&recordings, &ServerFeature::settingsChanged, this,
          [this] { settings.setRecording(recordings.settings()); });
  recordings.describe = [this] { return receivedNow(); };
  web.page().recordRequest = [this](bool on) { recordings.request(on); };
  connect(&recordings, &ServerFeature::statusChanged, this, [this] {
    const ServerFeature::Status s = recordings.status();
    web.page().showRecording(s.listening, s.where, s.clients, s.problem);
  });
}

void ProgramCore::openList() {
  file.open(Settings::stationFilePath());
  records.load();
  schedules.reload();
}

void ProgramCore::startServers() {
  rigctl.start(cmd.rigctld, cmd.rigctldNetwork);
  sound.start(cmd.audioInput, cmd.audioBitrate);
  recordings.start(cmd.recordings);
  web.start({cmd.web, cmd.webCertificate, cmd.webKey, cmd.webHosts, {}, {}});
}

RecordingTags ProgramCore::receivedNow() const {
  const ReceiverState &s = receiver->state();
  RecordingTags t;
  t.startUtc = QDateTime::currentDateTimeUtc();
  t.khz = s.frequencyKhz().value_or(0);
  // The designation alone ("A3"), as the mode's key shows it.
  t.mode = s.mode() ? modeName(*s.mode()).section(QLatin1Char(' '), 0, 0) : QString();
  t.bandwidth = s.bandwidth() ? bandwidthName(*s.bandwidth()) : QString();
  if (s.frequencyKhz())
    t.station = records.nameAt(*s.frequencyKhz());
  return t;
}
