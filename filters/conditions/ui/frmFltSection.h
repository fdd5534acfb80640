#pragma once
// The windows of the interval filters, lines "D|mask:lo-hi:min-max": the positions, the interval
// (cbxSecMin-cbxSecMax) and the count of numbers in it (cbxMin-cbxMax, "0" to "7").
//   TfrmFltSection      号码区间过滤: the interval picked among the numbers of the current lottery
//   TfrmFltMissSection  遗漏区间过滤: the interval picked among omissions "0" to "300"
// The interval lists are filled when the window is shown, for the lottery current then.

#include "frmStdFzFltBase.h"

#include <optional>

class QComboBox;
class QLabel;
struct TSectionTexts;

class TfrmFltIntervalBase : public TfrmStdFzFltBase
{
    Q_OBJECT
public:
    // cbxSecMin + "-" + cbxSecMax + ":" + cbxMin + "-" + cbxMax.
    QString GetRangeText() override;
    // Selects the four boxes by the texts of the four values (each box left without a selection
    // when it has no such entry); nothing changes when a value is no number.
    void SetRangeText(const QString &text) override;
    // After the count range's check (its message; nothing when it fails): the mask + ":" +
    // cbxSecMin + "-" + cbxSecMax.
    QString GetAssistantCondition() override;
    // The interval lists for the current lottery, the defaults selected; lists that already hold
    // these entries are left as they are.
    void FillIntervals();

    QLabel *lblSection = nullptr;
    QComboBox *cbxSecMin = nullptr;
    QComboBox *cbxSecMax = nullptr;
    QLabel *lblCount = nullptr;

protected:
    TfrmFltIntervalBase(const QString &sectionCaption, int helpContext, QWidget *parent);
    void FormShow() override;
    // Where the four values stand in a range text; none when they are not there.
    virtual std::optional<TSectionTexts> ValueTexts(const QString &text) const = 0;
    // The interval entries and the indexes selected by default.
    virtual QStringList IntervalEntries() const = 0;
    virtual int DefaultMinIndex() const = 0;
    virtual int DefaultMaxIndex() const = 0;

private:
    QStringList m_filled; // the entries the interval lists were last filled with
};

class TfrmFltSection : public TfrmFltIntervalBase
{
    Q_OBJECT
public:
    explicit TfrmFltSection(QWidget *parent = nullptr);
    std::unique_ptr<TFilter> CreateFilter() override;

protected:
    std::optional<TSectionTexts> ValueTexts(const QString &text) const override;
    // The numbers of zone A in two digits; the first and the one at index CodeMax div 3.
    QStringList IntervalEntries() const override;
    int DefaultMinIndex() const override { return 0; }
    int DefaultMaxIndex() const override;
};

class TfrmFltMissSection : public TfrmFltIntervalBase
{
    Q_OBJECT
public:
    explicit TfrmFltMissSection(QWidget *parent = nullptr);
    std::unique_ptr<TFilter> CreateFilter() override;

    QLabel *Label5 = nullptr;

protected:
    std::optional<TSectionTexts> ValueTexts(const QString &text) const override;
    // "0" to "300"; "0" and "8".
    QStringList IntervalEntries() const override;
    int DefaultMinIndex() const override { return 0; }
    int DefaultMaxIndex() const override { return 8; }
};

// Registers the windows of 号码区间过滤 and 遗漏区间过滤.
void RegisterSectionWindows();
