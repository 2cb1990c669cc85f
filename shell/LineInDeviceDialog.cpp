/*
 * Offers the capture devices in a combo box and keeps the chosen device number in selection_. Rows
 * follow the order of devices_, with one extra "default" row at the end, and OnInitDialog and
 * OnSelchangeDevice translate between rows and numbers. Opening a device is separate: the static
 * ChangeDevice does it on a recorder the caller supplies.
 */
#include "shell/LineInDeviceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllers/LineInRecorder.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"

LineInDeviceDialog::LineInDeviceDialog(std::vector<LineInDevice> devices, int selection,
                                       QWidget* parent)
    : QDialog(parent), devices_(std::move(devices)), selection_(selection)
{
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Select Line-in Devices"));
    auto* layout = new QVBoxLayout(this);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QString::number(IDC_DEVICE));
    combo_->setEditable(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("CANCEL"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(IDCANCEL));
    ConnectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ConnectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(combo_);
    layout->addWidget(buttons);
    OnInitDialog();
    ConnectGuarded(combo_, &QComboBox::currentIndexChanged, this,
                   &LineInDeviceDialog::OnSelchangeDevice);
}

void LineInDeviceDialog::OnInitDialog()
{
    // Clearing and filling the box changes its current index. If the dialog is filled again after
    // construction, the unblocked signal would run OnSelchangeDevice and overwrite selection_
    // before the loop compares it.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    int current = -1;
    for (std::size_t row = 0; row < devices_.size(); ++row) {
        combo_->addItem(QString::fromStdString(devices_[row].name));
        // A device's number need not equal its row: with devices numbered 2 and 5 and selection 5,
        // current becomes 1, and "default" lands on row 2.
        if (devices_[row].index == selection_ && selection_ != LineInSource::kDefaultDevice) {
            current = static_cast<int>(row);
        }
    }
    combo_->addItem(QStringLiteral("default"));
    // A device that is gone shows as the default, which is what capture falls back to.
    combo_->setCurrentIndex(current >= 0 ? current : combo_->count() - 1);
}

void LineInDeviceDialog::OnSelchangeDevice()
{
    const int row = combo_->currentIndex();
    // The "default" row lies just past the end of devices_, so the range test picks it out: with
    // two devices, row 1 gives devices_[1].index and row 2 gives kDefaultDevice. No current row,
    // -1, gives the default too.
    selection_ = row >= 0 && row < static_cast<int>(devices_.size())
                     ? devices_[static_cast<std::size_t>(row)].index
                     : LineInSource::kDefaultDevice;
}

bool LineInDeviceDialog::ChangeDevice(LineInRecorder& recorder, int& device, int selection)
{
    recorder.Close();
    if (recorder.Open(selection)) {
        device = selection;
        return true;
    }
    // device has not been overwritten at this point, so it still names the one that was in use.
    recorder.Open(device);
    return false;
}
