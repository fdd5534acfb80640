#pragma once
// For a long table split over several CTest entries (vqm_add_qtest's PARTS): VQM_TEST_PART="k/n"
// says which part this run is. Header only.

#include <QByteArray>
#include <QList>

#include <utility>

// This run's part k of n (1/1 when the variable is not set or does not read).
inline std::pair<int, int> TestPart()
{
    const QList<QByteArray> parts = qgetenv("VQM_TEST_PART").split('/');
    bool kOk = false;
    bool nOk = false;
    const int k = parts.size() == 2 ? parts[0].toInt(&kOk) : 0;
    const int n = parts.size() == 2 ? parts[1].toInt(&nOk) : 0;
    if (!kOk || !nOk || n < 1 || k < 1 || k > n)
        return {1, 1};
    return {k, n};
}

// Whether the rows of group Index (from 0) are this part's: groups are dealt to the parts in turn.
inline bool InTestPart(int index)
{
    const auto [k, n] = TestPart();
    return index % n == k - 1;
}

// Whether this run is the first part, which runs what is not split.
inline bool FirstTestPart()
{
    return TestPart().first == 1;
}
