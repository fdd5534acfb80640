#pragma once
// The fixture of the condition windows' tests: the filter windows' fixture (FilterWindowTest.h)
// with this edition's condition filters and their windows registered, so that a filter's Edit
// opens its window.

#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FilterWindowTest.h"

class ConditionWindowTest : public FilterWindowTest
{
protected:
    explicit ConditionWindowTest(Draws draws = Draws::None)
        : FilterWindowTest(draws, [] {
              RegisterConditionFilters();
              RegisterConditionWindows();
          })
    {
    }
};
