#pragma once
// The filter classes of this edition, registered with the filter factory under their display
// names. The program calls this once at start-up, before the first filter set is filled.
void RegisterConditionFilters();
