#pragma once
// The program's one table of the filter framework's services (TFilterServices, FilterServices.h):
// the filter windows reach it here, and the program hands the same table to the plug-ins' callback
// interface (TWrapper::SetServices). The program installs the services at start-up; a window whose
// service is missing leaves that command disabled.

#include "FilterServices.h"

TFilterServices &FltWindowServices();
