/*
 * Builds the SD card pane and links its controls to SdCardActions, which does the work on the
 * receiver. The pane is also the host those actions call back for a mode change and for the name
 * of a recording. The actions exist only after InitPane has run with a context; until then the
 * button handlers do nothing. Update and Delete refill the list from the actions' rows, while a
 * timer sets which controls are enabled from the receiver's status text.
 */
#include "panes/SdCardPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "controllers/RunMode.h"
#include "panes/EventLoopGuard.h"
#include "panes/SdFileNameDialog.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigCore.h"

namespace {

// A rectangle given in dialog units.
QRect DuRect(int x, int y, int w, int h)
{
    // Dialog units are scaled by 1.5 across and 1.625 down and truncated: (7, 194, 50, 14) becomes
    // (10, 315, 75, 22).
    return QRect(static_cast<int>(x * 1.5), static_cast<int>(y * 1.625), static_cast<int>(w * 1.5),
                 static_cast<int>(h * 1.625));
}

enum class IconShape
{
    Record, // icon 171
    Stop,   // icon 172
    Play,   // icon 173
};

QIcon DrawIcon(IconShape shape)
{
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined contents, so it is cleared before the shape is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    switch (shape) {
    case IconShape::Record:
        painter.setBrush(QColor(200, 0, 0));
        painter.drawEllipse(QRectF(2, 2, 12, 12));
        break;
    case IconShape::Stop:
        painter.setBrush(QColor(40, 40, 40));
        painter.drawRect(QRectF(3, 3, 10, 10));
        break;
    case IconShape::Play: {
        painter.setBrush(QColor(0, 140, 0));
        QPainterPath triangle;
        triangle.moveTo(4, 2);
        triangle.lineTo(14, 8);
        triangle.lineTo(4, 14);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        break;
    }
    }
    return QIcon(pixmap);
}

QPushButton* Button(QWidget* parent, const char* id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(id));
    // In a dialog, Qt makes push buttons auto-default, and Enter could then press one that the
    // user did not mean.
    button->setAutoDefault(false);
    button->setGeometry(rect);
    return button;
}

QString FromBytes(const std::string& text)
{
    // Bytes that are not valid UTF-8 are replaced in the result, so this text is for display only;
    // names sent to the receiver come from the actions' rows.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SdCardPane::SdCardPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("SD Card"), QSize(313, 215), ID_WINDOW_SD_CARD_PANE,
                   false),
      info_(new QLineEdit(this)), list_(new ReportListCtrl(this)),
      update_(Button(this, "1165", QStringLiteral("Update"), DuRect(7, 194, 50, 14))),
      delete_(Button(this, "1164", QStringLiteral("Delete"), DuRect(61, 194, 50, 14))),
      record_(Button(this, "1166", QString(), DuRect(125, 194, 30, 14))),
      play_(Button(this, "1167", QStringLiteral("Play"), DuRect(159, 194, 45, 14))),
      stop_(Button(this, "1168", QString(), DuRect(208, 194, 30, 14))),
      squelchSkip_(new QCheckBox(QStringLiteral("SQL Skip"), this))
{
    // The object names are the control numbers as text, by which a child can be found with
    // findChild.
    info_->setObjectName(QStringLiteral("1208"));
    info_->setReadOnly(true);
    info_->setGeometry(DuRect(7, 7, 299, 14));
    list_->setObjectName(QStringLiteral("1046"));
    list_->setGeometry(DuRect(7, 25, 299, 163));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for Delete, while Play takes just the one at the selection
    // mark.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    squelchSkip_->setObjectName(QStringLiteral("1191"));
    squelchSkip_->setGeometry(DuRect(246, 195, 60, 12));

    ConnectGuarded(update_, &QPushButton::clicked, this, [this] { OnBnClickedUpdate(); });
    ConnectGuarded(delete_, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    ConnectGuarded(record_, &QPushButton::clicked, this, [this] { OnBnClickedRecord(); });
    ConnectGuarded(play_, &QPushButton::clicked, this, [this] { OnBnClickedPlay(); });
    ConnectGuarded(stop_, &QPushButton::clicked, this, [this] { OnBnClickedStop(); });
    // A double click takes the same path as the Play button and so also relies on the selection
    // mark.
    ConnectGuarded(list_, &ReportListCtrl::ItemDoubleClicked, this, [this] { OnBnClickedPlay(); });
}

SdCardPane::~SdCardPane() = default;

void SdCardPane::InitPane()
{
    if (Context() == nullptr) {
        return;
    }
    // The actions keep references to the receiver, the services and this pane, so all three must
    // outlive them. They are made before the first update below, which would return at once
    // without them.
    actions_ = std::make_unique<SdCardActions>(Context()->Rig(), Context()->Services(),
                                               static_cast<SdCardHost&>(*this));
    record_->setIcon(DrawIcon(IconShape::Record));
    play_->setIcon(DrawIcon(IconShape::Play));
    stop_->setIcon(DrawIcon(IconShape::Stop));
    SetTimer(IDT_SDCARD, kSdCardTimerMs);
    // Without a connection the list stays empty until the user presses Update.
    if (Context()->Rig().State().link.connected) {
        OnBnClickedUpdate();
    }
}

void SdCardPane::OnBnClickedUpdate()
{
    if (actions_ == nullptr) {
        return;
    }
    actions_->Update();
    FillFileList(actions_->ShownRows());
    // The information line is read after the update, so it belongs to the same reading of the card
    // as the rows.
    info_->setText(FromBytes(Context()->Rig().State().sd.infoText));
}

void SdCardPane::FillFileList(const SdCardActions::Rows& rows)
{
    // Repainting is held back while the list is emptied and refilled, so the user sees no
    // half-filled list.
    list_->setUpdatesEnabled(false);
    list_->DeleteAllItems();
    // The columns are made anew so that each gets half of the present width. Removing column 0
    // moves the others down, so the loop ends when none is left.
    while (list_->GetColumnCount() > 0) {
        list_->DeleteColumn(0);
    }
    const int half = list_->viewport()->width() / 2;
    list_->InsertColumn(0, QStringLiteral("File Name"), half);
    list_->InsertColumn(1, QStringLiteral("Information"), half);
    int row = 0;
    for (const auto& [name, information] : rows) {
        list_->InsertItem(row, FromBytes(name));
        list_->SetItemText(row, 1, FromBytes(information));
        ++row;
    }
    if (actions_ != nullptr) {
        // This keeps list row n and the actions' row n the same file. The rows passed in may be
        // the actions' own list; SetShownRows takes its argument by value, so the copy is complete
        // before that list is overwritten.
        actions_->SetShownRows(rows);
    }
    list_->setUpdatesEnabled(true);
}

void SdCardPane::OnBnClickedPlay()
{
    if (actions_ != nullptr) {
        actions_->Play(list_->GetSelectionMark());
    }
}

void SdCardPane::OnBnClickedRecord()
{
    if (actions_ != nullptr) {
        actions_->Record(squelchSkip_->isChecked());
    }
}

void SdCardPane::OnBnClickedStop()
{
    if (actions_ != nullptr) {
        actions_->StopWhateverRuns();
    }
}

void SdCardPane::OnBnClickedDelete()
{
    if (actions_ == nullptr) {
        return;
    }
    // Nothing deleted, nothing read: the list and its selection stay.
    if (!actions_->Delete(list_->GetSelectedItems())) {
        return;
    }
    // Delete has already read the card again, so the new rows only need to be shown.
    FillFileList(actions_->ShownRows());
    info_->setText(FromBytes(Context()->Rig().State().sd.infoText));
}

void SdCardPane::OnTimer(int id)
{
    if (id != IDT_SDCARD || Context() == nullptr) {
        return;
    }
    // The controls follow the status with a delay of up to one timer period, and they are set on
    // every tick whether or not it changed.
    const SdCardEnables enables = SdCardActions::EnablesFor(Context()->Rig().State().sd.statusText);
    record_->setEnabled(enables.record);
    stop_->setEnabled(enables.stop);
    play_->setEnabled(enables.play);
    delete_->setEnabled(enables.remove);
    squelchSkip_->setEnabled(enables.squelchSkip);
}

void SdCardPane::PostRunModeVfo()
{
    // The request is posted, so Play goes on before the mode has changed. The context is there
    // because Play is reached only through actions_, which InitPane makes only with a context.
    Context()->PostToView(UM_SET_RUN_MODE, RUN_VFO);
}

std::string SdCardPane::ConfirmRecordingName(const std::string& proposed)
{
    // The dialog is built with the proposed name and never shown: recording starts at once.
    const SdFileNameDialog dialog(proposed, this);
    // Record has already refused a proposed name of more than 12 characters before it asks here.
    return dialog.Name();
}
