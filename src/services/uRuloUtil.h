#pragma once

#include "services/uRuloConsts.h"

#include <QString>
#include <memory>

// The utility object every TFormBase carries.
class TRuloUtil {
public:
    TRuloUtil();
    ~TRuloUtil();
    TRuloUtil(const TRuloUtil&) = delete;
    TRuloUtil& operator=(const TRuloUtil&) = delete;

    TRuloConsts* Consts() const { return consts_.get(); }

    // A new globally unique identifier in registry form:
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case; empty when
    // none can be made.
    QString NovoGUID() const;

private:
    std::unique_ptr<TRuloConsts> consts_;
};

// The module-wide instance made at load and freed at unload (see
// services/carga.h); null outside that span.
extern TRuloUtil* RuloUtil;
