// The paper of a prepared page, as the printer and the PDF file are given it.
#pragma once

#include "platform/report/PreparedReport.h"

class QPageLayout;

namespace torka::report {

// The paper of a prepared page, without margins: what the printer and the PDF file are given.
QPageLayout PageLayoutOf(const PreparedPage& page);

} // namespace torka::report
