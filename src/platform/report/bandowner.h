#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// What a band reads of the report that holds it: the width it spans and
// the font its new controls start with.
class BandOwner {
public:
    virtual ~BandOwner() = default;
    virtual double bandWidth() const = 0;
    virtual const FontSpec& font() const = 0;
};

} // namespace kovrel::report
