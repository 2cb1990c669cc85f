#pragma once

#include <QDialog>

#include <vector>

#include "platform/audio/LineInSource.h"

class LineInRecorder;
class QComboBox;

// "Select Line-in Devices": the capture devices by name, then "default" (the system's default
// device). The selection is a device number, -1 for the default.
class LineInDeviceDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 197;
    static constexpr int IDC_DEVICE = 1245;

    LineInDeviceDialog(std::vector<LineInDevice> devices, int selection, QWidget* parent = nullptr);

    int Selection() const { return selection_; }
    QComboBox* DeviceCombo() const { return combo_; }

    void OnInitDialog();
    void OnSelchangeDevice();

    // Moves capture to the chosen device. When it does not open, capture goes back to the
    // device in use and false is returned; otherwise device becomes the selection.
    static bool ChangeDevice(LineInRecorder& recorder, int& device, int selection);

private:
    std::vector<LineInDevice> devices_;
    int selection_;
    QComboBox* combo_;
};
