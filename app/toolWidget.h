#pragma once

#include "Vexlink.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

// The connection bar below the title bar: the page list on the left; the port combo, the refresh button,
// the Connect/Disconnect toggle and "Write Flash" on the right. It only emits signals and offers slots;
// the main window wires it to the link and the page container.
class toolWidget : public QWidget
{
    Q_OBJECT

public:
    explicit toolWidget(QWidget *parent = nullptr);
    ~toolWidget() override;

    QPushButton *pushButtonConnect;
    QPushButton *pushButtonRefresh;
    QPushButton *pushButtonWriteFlash;
    QComboBox *comboBoxPort;
    QListWidget *listWidgetPage;

    bool isConnectRequested() const { return connectRequested; }

Q_SIGNALS:
    void serialConnect();
    void serialDisconnect();
    void askVexlinkThreadUpdateDevices();
    void writeFlash();

public Q_SLOTS:
    void connectPort();
    void updatePortCombo(StringList portNames);
    void refreshDevices();
    void onDisplayCloseCOMPort();
    // Whether a command may be sent now (the controller's block has been read whole): "Write Flash" is
    // available only then, and only in the Disconnect state.
    void setWriteFlashAllowed(bool allowed);

private:
    void showConnectState();
    void showWriteFlash();

    bool connectRequested = false;
    bool writeFlashAllowed = true;
};
