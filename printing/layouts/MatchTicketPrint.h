#pragma once
// What the single-match and jingcai tickets share: one bet line per thermal ticket, marked in the
// section of its play, which gives the ticket's length, fixed marks, pass-type box, multiplier and
// match-number denominations and the place of the id line.

#include "unt_PrintBase.h"

#include <QList>

class TMatchPrintType : public TPrintType
{
public:
    // These bets come only from the multiple-bet list.
    bool PrintSingle(int, int) override { return false; }

    static const char *const ThermalOnlyText;

protected:
    QString IdLineSection() const override { return m_playSection; }

    // Refuses the office printer.
    void RequireThermal() const;
    // The play section's ticket length and, into Batch, the "Pass" box, the multiplier boxes and the
    // pass-type box; reads the match-number denominations. A ticket without the pass-type box
    // (nor, then, a section for this play and pass size) raises EBetNotMarked naming that box.
    void BeginTicket(TMarkBatch &batch, int multiplier, int passM, int passN);
    // The places of the match-number denominations that make up Number.
    QList<int> MatchNumberPlaces(int number) const;
    // The option boxes of the match at Place (from 1) under its own play.
    void AddOptions(TMarkBatch &batch, int place, const QString &play, const QStringList &codes) const;
    // Draws the bet's marks, then the play's fixed marks.
    void EndTicket(TMarkBatch &batch);

    QString m_playSection;
    QList<int> m_matchDenominations;
};
