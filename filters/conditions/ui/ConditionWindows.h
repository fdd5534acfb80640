#pragma once
// The condition windows of this edition, registered under the display names of the filters they
// edit (RegisterFilterWindow), so a filter's Edit opens its window. The program calls this once at
// start-up, beside RegisterConditionFilters(); each window registers itself in its own file.
void RegisterConditionWindows();
