#include "ProgramCore.h"

#include "PortChoice.h"

ProgramCore::ProgramCore(const CommandLine &command, std::unique_ptr<EkdPort> port)
    : cmd(command),
      receiver(std::make_unique<Receiver>(port ? std::move(port) : choosePort(cmd, settings))),
      onAir(receiver.get(), &schedule), rigctl(receiver.get(), settings.rigctl()),
      sound(settings.sound()), web({receiver.get(), &records, &schedule, &onAir}, settings.web()) {
  if (!cmd.simulate)
    connect(receiver.get(), &Receiver::portOpened, this,
            [this](const QString &name) { settings.setPort(name); });
  connect(&rigctl, &ServerFeature::settingsChanged, this,
          [this] { settings.setRigctl(rigctl.settings()); });
  connect(&web, &ServerFeature::settingsChanged, this, [this] { settings.setWeb(web.settings()); });
  connect(&sound, &ServerFeature::settingsChanged, this,
          [this] { settings.setSound(sound.settings()); });
  web.page().setSound(&sound.stream());
}

void ProgramCore::openList() {
  file.open(Settings::stationFilePath());
  records.load();
  schedules.reload();
}

void ProgramCore::startServers() {
  rigctl.start(cmd.rigctld, cmd.rigctldNetwork);
  sound.start(cmd.audioInput, cmd.audioBitrate);
  web.start({cmd.web, cmd.webCertificate, cmd.webKey, cmd.webHosts, {}, {}});
}
