// Whether a dataset's row is being edited or inserted (the rural-property screens' checks).
#pragma once

#include "platform/db/Dataset.h"

namespace torka::integrations {

inline bool EmEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace torka::integrations
