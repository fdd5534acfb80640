#pragma once
// The number list's own settings: the custom text printed under the header (at most 200 GBK bytes)
// and the font size of the numbers, with a preview.

#include <QDialog>

#include <memory>

class TDbUserIniFile;
namespace Ui {
class TfmInput;
}

class TfmInput : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxTextBytes = 200;

    explicit TfmInput(QWidget *parent = nullptr);
    ~TfmInput() override;

    // The memo's text with CR LF line ends, as it is stored and printed.
    QString Text() const;
    void SetText(const QString &text);
    int FontSize() const;
    void SetFontSize(int size);

    // Shows the dialog on the print window's settings (User/ads, User/code.font.size) and stores
    // them on "保存"; "退出" changes nothing.
    static void Edit(QWidget *parent, TDbUserIniFile &windowSettings);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mmo1Change();
    void rztrckbr1Change();

    std::unique_ptr<Ui::TfmInput> ui;
};
