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
    const LineControls& Line(int line) const { return lines_.at(static_cast<std::size_t>(line)); }

private:
    ChannelBatchEdit edit_;
    std::array<LineControls, kLines> lines_{};
    QComboBox* setAllBank_;
    QLineEdit* setAllMemo_;
    QPlainTextEdit* report_;
};
