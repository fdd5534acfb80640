#pragma once
// "系统配置": the program's options of section "SYSTEM", with the screen and memory of the machine.
// 应 用 and 确 定 store them and let the program-wide values follow at once; 取 消 stores nothing.

#include "FileBaseForm.h"

#include <memory>

struct TSystemOptions;

namespace Ui {
class frmBaseConfig;
}

class TfrmBaseConfig : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseConfig(QWidget *parent = nullptr);
    ~TfrmBaseConfig() override;

    // Controls from "vqm.ini".
    virtual void LoadSettings();
    // Controls to "vqm.ini" (raises FileIO::EFileError); an undo count of 0 is refused with a warning.
    virtual void SaveSettings();

private:
    void ShowSystemInfo();
    TSystemOptions ControlOptions() const;
    // 应 用: stored, and the program follows; false when the file could not be written.
    bool btnApplyClick();
    void ProxyChoiceClick();

    std::unique_ptr<Ui::frmBaseConfig> ui;
};
