#pragma once

// Identifiers of the ERP's screens, as the main program numbers them.
class TRuloConsts {
public:
    // The purchase-requirements screen.
    static int ctFormProgCompras() { return 40000; }
};
