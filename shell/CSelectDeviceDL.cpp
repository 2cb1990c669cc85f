/*
 * Finds the serial port a receiver answers on and lets the user choose one. When first shown, and
 * on Scan, it fills the combo with the FTDI ports and probes them one after the other, adding each
 * result to the text box. A probe opens the port through the shared RigCore, exchanges three
 * commands and closes everything again, so it also ends a connection rig_ already had. OK takes
 * the port selected in the combo, whatever its probe reported.
 */
#include "shell/CSelectDeviceDL.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/text/NumberText.h"
#include "platform/ports/ComPorts.h"
#include "receiver/RigCore.h"

namespace {

constexpr std::size_t kWakeReplyBytes = 21;
constexpr std::size_t kVersionReplyBytes = 38;
constexpr std::size_t kVersionKept = 33;
constexpr std::size_t kSwitchOffReplyBytes = 10;
constexpr std::size_t kSwitchOffReplyBytesAnswered = 24;

std::string PortText(int port)
{
    return "com" + std::to_string(port);
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

CSelectDeviceDL::CSelectDeviceDL(RigCore& rig, QWidget* parent) : QDialog(parent), rig_(rig)
{
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Select Device"));
    auto* layout = new QVBoxLayout(this);
    ports_ = new QComboBox(this);
    ports_->setObjectName(QStringLiteral("1182"));
    auto* scan = new QPushButton(QStringLiteral("Scan"), this);
    scan->setObjectName(QStringLiteral("1034"));
    scan->setAutoDefault(false);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("1184"));
    report_->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(scan, &QPushButton::clicked, this, &CSelectDeviceDL::OnScan);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectDeviceDL::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(ports_);
    layout->addWidget(scan);
    layout->addWidget(report_, 1);
    layout->addWidget(buttons);
    resize(360, 260);
}

void CSelectDeviceDL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again; the flag keeps the automatic scan to
    // the first.
    if (!initialised_) {
        initialised_ = true;
        // The scan starts once the dialog is on the screen, so its report can be seen growing.
        QTimer::singleShot(0, this, &CSelectDeviceDL::OnInitDialog);
    }
}

void CSelectDeviceDL::OnInitDialog()
{
    OnScan();
}

std::vector<int> CSelectDeviceDL::ListPorts() const
{
    return ComPorts().ListFtdiPorts();
}

void CSelectDeviceDL::OnScan()
{
    ports_->clear();
    const std::vector<int> ports = ListPorts();
    for (const int port : ports) {
        ports_->addItem(QString::number(port));
    }
    ports_->setCurrentIndex(ports.empty() ? -1 : 0);
    std::string report;
    for (const int port : ports) {
        std::string text;
        ProbePort(port, text);
        report += text + "\r\n";
        report_->setPlainText(QString::fromLatin1(report.data(), static_cast<int>(report.size())));
        // repaint() paints at once, while update() would only queue the paint, and this loop does
        // not itself return to the event loop between ports.
        report_->repaint();
    }
}

bool CSelectDeviceDL::ProbePort(int port, std::string& report)
{
    report.clear();
    rig_.CloseAll();
    // Closes the ports and reports what did come back, as in "com3:Error?". Nothing follows
    // "Error" when the port did not open or stayed silent.
    const auto fail = [&](const std::string& reply) {
        report = PortText(port) + ":Error" + reply;
        rig_.CloseAll();
        return false;
    };
    if (rig_.Open(port, kProbeQueueBytes, kProbeQueueBytes) != 0) {
        return fail({});
    }
    rig_.SetConfig(port, kConfigProbe);

    // Sends one command and cuts the reply to the count Read() returned. With waitFirst the pause
    // gives the answer time to arrive; otherwise it follows the read and keeps the next command
    // apart.
    const auto exchange = [&](const std::string& command, std::size_t bytes, bool waitFirst) {
        rig_.Write(port, command.data(), command.size());
        std::string reply(bytes, '\0');
        if (waitFirst) {
            rig_.Host().Sleep(kAnswerWaitMs);
        }
        reply.resize(rig_.Read(port, reply.data(), bytes));
        if (!waitFirst) {
            rig_.Host().Sleep(kAnswerWaitMs);
        }
        return reply;
    };

    std::string reply = exchange("ZP00\r", kWakeReplyBytes, false);
    if (reply.empty()) {
        return fail({});
    }
    // A "?" without the model name still leads on to the version query; identified then selects
    // the length of the last read and the report's layout.
    const bool identified = Contains(reply, "QX7150");
    if (!identified && !Contains(reply, "?")) {
        return fail(reply);
    }
    std::string version = exchange("VR\r", kVersionReplyBytes, true);
    // Of a full 38-byte reply the first 33 bytes stay; a shorter one is kept whole. The tests
    // below see only this part.
    version.resize(std::min(version.size(), kVersionKept));
    if (!Contains(version, "C") || !Contains(version, "D")) {
        return fail(version);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string bye =
        exchange("QP\r", identified ? kSwitchOffReplyBytes : kSwitchOffReplyBytesAnswered, false);
    // exchange() has already slept kAnswerWaitMs after its read, so the two pauses add up to
    // kSwitchOffWaitMs before the port is closed.
    rig_.Host().Sleep(kSwitchOffWaitMs - kAnswerWaitMs);
    rig_.CloseAll();
    report = PortText(port) + (identified ? ":Success\r\n" : ":Success") + version + bye;
    QApplication::restoreOverrideCursor();
    return true;
}

void CSelectDeviceDL::OnOK()
{
    chosenPort_ = NumberText::LeadingInt(ports_->currentText().toStdString());
    done(QDialog::Accepted);
}

QString CSelectDeviceDL::Report() const
{
    return report_->toPlainText();
}
