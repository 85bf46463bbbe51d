// A band of a report and its items: the band is declared with the items it holds
// (ReportItems.h), which read it as they lay out.
#pragma once

#include "platform/report/ReportItems.h"
