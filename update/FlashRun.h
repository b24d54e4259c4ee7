#pragma once

#include <QString>

class FlashwellLib;
class QObject;
class UpgradeEvent;
class Vexlink;

// A flashing job as the update page and the firmware dialog both run it: the link lets go of its serial
// port, the job runs on the flashing library's own object, each of its events becomes the log line of
// its code, and when the job has ended the port goes back to the link or stays with the user, as the
// starter wants. The view that owns the run shows what it reports.
//
// The job's events are posted to the view given at construction, whose event() receives them; the view
// hands each to takeEvent(). The run owns its FlashwellLib: destroying it stops a running job and waits
// for its end, so the job never uses the run or the view afterwards. A view destroys its run first thing
// in its destructor.
class FlashRun
{
public:
    // What becomes of the link's port when a job has ended.
    enum class PortAfterJob {
        LeftToUser,  // the link stays closed until the user connects again
        GivenBack,   // the link reopens its port and connects anew
    };

    // `context`: the translation context of the log lines ("updatesettingpage" or "FlashwellDialog").
    FlashRun(QObject *receiver, const char *context, PortAfterJob portAfterJob);
    ~FlashRun();
    FlashRun(const FlashRun &) = delete;
    FlashRun &operator=(const FlashRun &) = delete;

    enum class Start {
        Started,
        PortNameError,  // the link's port name is none the flashing library can open; the port stays released
    };
    // Takes the port from `link` (may be null: then there is no port) and starts a job on it with
    // `fileName`. Only while no job of this run is running.
    Start start(Vexlink *link, const QString &fileName);
    // Asks the job to end; it still posts its Exit event, after which isRunning() is false.
    void stop();
    // From start() until the job's Exit event has been taken, also after stop().
    bool isRunning() const { return running; }

    // What one event of the job means to the view.
    struct Step
    {
        int code = 0;        // the UpgradeEventCode
        QString line;        // its log line in the run's context; empty when the code has none
        int progress = 0;    // percent written, with UpgradeEventCode::Progress
        bool ended = false;  // the job's Exit: the port is where PortAfterJob says
    };
    Step takeEvent(const UpgradeEvent &event);

private:
    QObject *receiver;
    const char *context;
    PortAfterJob portAfterJob;
    FlashwellLib *flashLib = nullptr;
    Vexlink *link = nullptr;
    bool running = false;
};
