/*
 * Hands each caller the same settings object, built on first use.
 */
#include "platform/values/FormatSettings.h"

namespace torka {

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace torka
