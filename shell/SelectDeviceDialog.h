#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class RigCore;

// "Select Device": probes every port of the FTDI bridge for a receiver, reports what each
// answered, and lets the user choose the port of the next connection. The receiver is not
// connected while it runs.
class SelectDeviceDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 163;
    static constexpr int IDC_PORT = 1182;
    static constexpr int IDC_SCAN = 1034;
    static constexpr int IDC_REPORT = 1184;

    SelectDeviceDialog(RigCore& rig, QWidget* parent);

    // The port chosen with OK (0 until then).
    int ChosenPort() const { return chosenPort_; }

    void OnInitDialog();
    // Fills the port list and probes every port, the report growing port by port.
    void OnScan();
    // Wakes and identifies a receiver on the port and switches it off again (the receiver
    // object's probe); report gets one line of what happened. False when no receiver answered.
    bool ProbePort(int port, std::string& report);
    std::vector<int> ListPorts() const;
    // Why the port could not be opened, for its report line; empty when it opened.
    std::string OpenFailure(int port) const;
    void OnOK();

    QString Report() const;

protected:
    void accept() override { OnOK(); }
    void paintEvent(QPaintEvent* event) override;

private:
    RigCore& rig_;
    QComboBox* ports_;
    QPlainTextEdit* report_;
    int chosenPort_ = 0;
    bool scanQueued_ = false;
};
