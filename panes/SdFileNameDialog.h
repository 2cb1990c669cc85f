#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

// "File Name": the name of a new SD card recording, at most 12 characters.
class SdFileNameDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 185;
    static constexpr int kNameMax = 12;

    explicit SdFileNameDialog(const std::string& proposed, QWidget* parent = nullptr);

    // The name the dialog holds: the proposed one until OK takes the edit's text.
    const std::string& Name() const { return name_; }
    void OnOK();

private:
    QLineEdit* edit_;
    std::string name_;
};
