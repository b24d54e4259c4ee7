/*
 * Runs one flashing job at a time on the link's port: start() releases the port and launches the
 * library's job, takeEvent() turns each event the view receives into a Step, and the Exit event
 * closes the cycle.
 */
#include "FlashRun.h"

#include "FlashwellLib.h"
#include "PortNames.h"
#include "UpdateLog.h"
#include "UpgradeEvent.h"
#include "UpgradeEventLines.h"
#include "Vexlink.h"

FlashRun::FlashRun(QObject *receiver, const char *context, PortAfterJob portAfterJob)
    : receiver(receiver)
    , context(context)
    , portAfterJob(portAfterJob)
    , flashLib(FlashwellLib::createClass())
{
}

FlashRun::~FlashRun()
{
    // Stops a running job and waits for its end, so the job never uses the receiver after this.
    FlashwellLib::destroyClass(flashLib);
}

FlashRun::Start FlashRun::start(Vexlink *vexlink, const QString &fileName)
{
    link = vexlink;
    if (link)
        link->closePortForUpgrade();
    // Without a link the name stays empty.
    const QString portName = link ? link->getPortName() : QString();
    if (!PortNames::isPortName(portName))
        return Start::PortNameError;
    qCDebug(lcUpdate) << "flashing" << fileName << "on" << portName;
    flashLib->init(receiver);
    flashLib->start(portName, fileName);
    running = true;
    return Start::Started;
}

void FlashRun::stop()
{
    // Leaves `running` set: the job may still use the port until its Exit event arrives.
    flashLib->stop();
}

FlashRun::Step FlashRun::takeEvent(const UpgradeEvent &event)
{
    Step step;
    step.code = event.code;
    step.line = UpgradeEventLines::line(context, event);
    step.progress = event.progress;
    if (event.code == UpgradeEventCode::Exit) {
        step.ended = true;
        running = false;
        // Only now, since the job has let go of the port.
        if (portAfterJob == PortAfterJob::GivenBack && link)
            link->openPortForCommunication();
    }
    return step;
}
