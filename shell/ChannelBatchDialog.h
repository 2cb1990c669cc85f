#pragma once

#include <QDialog>

#include <array>
#include <vector>

#include "controllers/ChannelBatchEdit.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class ViewLists;

// "Memory Channel Edit": the rows selected in the Log or the Database list as new memory
// channels, ten lines to a page; OK stores them all in the Memory list.
class ChannelBatchDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 151;
    static constexpr int kLines = ChannelBatchEdit::kLines;
    // The controls of each page line, top to bottom.
    static constexpr std::array<int, kLines> IDC_LINE_BANK = {1104, 1068, 1108, 1113, 1118,
                                                              1123, 1077, 1138, 1143, 1148};
    static constexpr std::array<int, kLines> IDC_LINE_CHANNEL = {1099, 1100, 1109, 1114, 1119,
                                                                 1124, 1129, 1134, 1139, 1144};
    static constexpr std::array<int, kLines> IDC_LINE_FREQUENCY = {1101, 1105, 1110, 1115, 1120,
                                                                   1125, 1130, 1135, 1140, 1145};
    static constexpr std::array<int, kLines> IDC_LINE_MEMO = {1102, 1106, 1111, 1116, 1121,
                                                              1126, 1131, 1136, 1141, 1146};
    static constexpr std::array<int, kLines> IDC_LINE_ETC = {1103, 1107, 1112, 1117, 1122,
                                                             1127, 1132, 1137, 1142, 1147};
    static constexpr int IDC_USAGE_REPORT = 1088;
    static constexpr int IDC_SET_ALL_BANK = 1091;
    static constexpr int IDC_SET_ALL_MEMO_TEXT = 1155;
    static constexpr int IDC_SET_ALL_MEMO = 1156;
    static constexpr int IDC_PREVIOUS_PAGE = 1154;
    static constexpr int IDC_NEXT_PAGE = 1149;

    // One page line's controls.
    struct LineControls
    {
        QComboBox* bank;
        QLineEdit* channel;
        QLineEdit* frequency;
        QLineEdit* memo;
        QLineEdit* etc;
    };

    explicit ChannelBatchDialog(ViewLists& lists, QWidget* parent = nullptr);

    // The rows selected in list currentTab, copied; then the first page.
    void LoadSelection(int currentTab, const std::vector<ChannelBatchEdit::Row>& selected);

    void OnInitDialog();
    void ShowPage();
    void StorePage();
    void OnNextPage();
    void OnPrevPage();
    void OnSelchangeBank();
    void OnSetAllMemo();
    void OnOK();

    const ChannelBatchEdit& Batch() const { return edit_; }

private:
    ChannelBatchEdit edit_;
    std::array<LineControls, kLines> lines_{};
    QComboBox* setAllBank_;
    QLineEdit* setAllMemo_;
    QPlainTextEdit* report_;
};
