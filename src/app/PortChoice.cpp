/*
 * Builds a simulated or a serial port from the command line and the stored settings and hands its
 * ownership to the caller.
 */
#include "PortChoice.h"

#include "SerialDevicePort.h"
#include "SimulatedPort.h"

std::unique_ptr<EkdPort> choosePort(const CommandLine &cmd, const Settings &settings) {
  std::unique_ptr<EkdPort> port;
  if (cmd.simulate) {
    auto sim = std::make_unique<SimulatedPort>();
    sim->receiver().setFade(35 * 120, 20); // a signal that fades over two minutes
    if (const auto d =
            Delivery::parse(cmd.simDelivery.isEmpty() ? QStringLiteral("whole") : cmd.simDelivery))
      sim->setDelivery(*d);
    port = std::move(sim);
  } else {
    QString device = cmd.port;
    if (device.isEmpty())
      device = settings.port();
    if (device.isEmpty())
      device = SerialDevicePort::defaultDevice();
    port = std::make_unique<SerialDevicePort>(SerialDevicePort::Options{device, cmd.threeWire});
  }
  // Applies to both kinds of port. 0 counts as a chosen time; only a negative value, the -1 of an
  // absent option, leaves the port's own default.
  if (cmd.quietMs >= 0)
    port->setQuietMs(cmd.quietMs);
  return port;
}
