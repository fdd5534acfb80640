#pragma once
// Condition-list window of position-mask lines with a count range, "D|YYnnn:0-2": a box per
// bet position (as many as the current lottery's numbers per bet, at most seven), the range
// "≤分组范围≤" and keep/delete. Descendants add their own controls (ExtraLayout) and may give the
// range another form (GetRangeText/SetRangeText) or other lists (cbxMin/cbxMax).

#include "frmSupFltBase.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

class TfrmStdFzFltBase : public TfrmSupFltBase
{
    Q_OBJECT
public:
    static constexpr int kTeams = 7;

    explicit TfrmStdFzFltBase(QWidget *parent = nullptr);

    // Polarity from character 1; when the rest has ":" after its first character, the text
    // before it is the mask and at most 100 characters after it the range.
    void LoadLine(const QString &line) override;
    // "D|"/"K|", the mask, ":" and the range; empty (after a warning) when the range is reversed
    // or no position is ticked.
    QString BuildLine() override;
    // cbxMin + "-" + cbxMax.
    virtual QString GetRangeText();
    // When "-" stands after the first character: cbxMin the entry equal to the text before it,
    // cbxMax the one equal to at most 10 characters after it.
    virtual void SetRangeText(const QString &text);
    // Position box i and its label shown exactly when i <= Count.
    virtual void SetTeamCount(int count);
    // "Y" or "n" for each shown box, in order.
    QString GetTeamMask() const;
    // Box i ticked when character i is "Y", for i up to the mask's length and at most 7.
    void SetTeamMask(const QString &mask);

    void btnSelectFirstClick();
    // The filter assistant: its range selects cbxMin and cbxMax.
    void btnHisFltClick();
    // The tolerance assistant; its range reaches the tolerance boxes through the hand-over to
    // the window captioned with the filter's name.
    void ErrHelpBtnClick();
    void RunToleranceAssistant() override;

    std::array<QCheckBox *, kTeams> chkTeam{};
    std::array<QLabel *, kTeams> lblBit{};
    QPushButton *btnSelectFirst = nullptr;
    QComboBox *cbxMin = nullptr;
    QComboBox *cbxMax = nullptr;
    QLabel *lblRange = nullptr;
    QRadioButton *radKeep = nullptr;
    QRadioButton *radDelete = nullptr;
    QPushButton *ErrHelpBtn = nullptr;

protected:
    // Where descendants put controls of their own, above the position boxes.
    QVBoxLayout *ExtraLayout() const { return m_extra; }
    // Min and max as numbers of the range lists; False when either is not a number.
    bool RangeValues(int &min, int &max) const;

private:
    QVBoxLayout *m_extra = nullptr;
};
