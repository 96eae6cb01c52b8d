/*
 * Returns the module's one FormatSettings, built on first call and shared by reference.
 */
#include "text/formatsettings.h"

namespace kovrel::text {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

} // namespace kovrel::text
