#pragma once
// The condition windows of this edition, registered under the display names of the filters they
// edit (RegisterFilterWindow), so a filter's Edit opens its window. The program calls this once at
// start-up, beside RegisterConditionFilters(); a new filter adds its class there and its window
// here.
void RegisterConditionWindows();
