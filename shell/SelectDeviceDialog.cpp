/*
 * Lets the user pick the serial port for the next connection by trying each listed port in turn.
 * The first paint queues a single scan, and the Scan button repeats it. A scan fills the combo
 * box, then probes port after port on the UI thread while the report text grows. OK turns the
 * chosen entry back into a port number, which the caller reads once the dialog has closed.
 */
#include "shell/SelectDeviceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "panes/EventLoopGuard.h"
#include "platform/ports/ComPorts.h"
#include "platform/ports/PortProblem.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"

SelectDeviceDialog::SelectDeviceDialog(RigCore& rig, QWidget* parent) : QDialog(parent), rig_(rig)
{
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Select Device"));
    auto* layout = new QVBoxLayout(this);
    ports_ = new QComboBox(this);
    ports_->setObjectName(QString::number(IDC_PORT));
    auto* scan = new QPushButton(QStringLiteral("Scan"), this);
    scan->setObjectName(QString::number(IDC_SCAN));
    // Push buttons in a dialog are auto-default, so without this Enter could start a scan instead
    // of pressing OK.
    scan->setAutoDefault(false);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QString::number(IDC_REPORT));
    report_->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    ConnectGuarded(scan, &QPushButton::clicked, this, &SelectDeviceDialog::OnScan);
    ConnectGuarded(buttons, &QDialogButtonBox::accepted, this, &SelectDeviceDialog::OnOK);
    ConnectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(ports_);
    layout->addWidget(scan);
    layout->addWidget(report_, 1);
    layout->addWidget(buttons);
    resize(360, 260);
}

void SelectDeviceDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The probes hold the UI thread for seconds: they start once the whole dialog has been
    // painted and handed to the screen (after this paint's event), not before its first paint,
    // which left its frame showing whatever had been there.
    if (!scanQueued_) {
        // Set before the timer is queued: later paints find it true and queue no second scan.
        scanQueued_ = true;
        QTimer::singleShot(0, this, &SelectDeviceDialog::OnInitDialog);
    }
}

void SelectDeviceDialog::OnInitDialog()
{
    OnScan();
}

std::vector<int> SelectDeviceDialog::ListPorts() const
{
    return ComPorts().ListFtdiPorts();
}

// Runs on the UI thread from start to end, so the event loop paints nothing meanwhile. That is why
// the combo box and the report are repainted by hand after each change.
void SelectDeviceDialog::OnScan()
{
    ports_->clear();
    const std::vector<int> ports = ListPorts();
    const ComPorts names;
    for (const int port : ports) {
        // The number first: OK reads it back from the entry's text.
        ports_->addItem(QString::number(port) + QStringLiteral("  ") +
                        QString::fromStdString(names.Description(port)));
    }
    // -1 leaves nothing selected when no port was found; otherwise the first port is preselected.
    ports_->setCurrentIndex(ports.empty() ? -1 : 0);
    ports_->repaint();
    if (ports.empty()) {
        // An empty list alone would not say why nothing can be chosen.
        report_->setPlainText(QString::fromStdString(PortProblem::NoPort(names)));
        return;
    }
    std::string report;
    for (const int port : ports) {
        std::string text;
        if (!ProbePort(port, text)) {
            // Appended to the probe's own line. It adds nothing when the port opened but no
            // receiver answered.
            text += OpenFailure(port);
        }
        report += text + "\r\n";
        report_->setPlainText(QString::fromLatin1(report.data(), static_cast<int>(report.size())));
        report_->repaint();
    }
}

std::string SelectDeviceDialog::OpenFailure(int port) const
{
    // Holds the outcome of the probe just made, so this belongs right after ProbePort for the same
    // port.
    const SerialOpenError error = rig_.Link().Port().OpenError(port);
    if (error.step == SerialOpenError::Step::None) {
        return {};
    }
    const std::string device = ComPorts().DeviceName(port);
    return "  " + device + ": " + PortProblem::Reason(error, PortProblem::OwningGroup(device));
}

bool SelectDeviceDialog::ProbePort(int port, std::string& report)
{
    return rig_.Link().ProbePort(port, report);
}

void SelectDeviceDialog::OnOK()
{
    // An entry that starts "3  " yields port 3, whatever description follows.
    chosenPort_ = NumberText::LeadingInt(ports_->currentText().toStdString());
    // Calls done() and not accept(): accept() is overridden to call OnOK, so it would recurse
    // without end.
    done(QDialog::Accepted);
}

QString SelectDeviceDialog::Report() const
{
    return report_->toPlainText();
}
