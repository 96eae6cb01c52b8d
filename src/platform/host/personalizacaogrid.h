#pragma once

#include <functional>

class QWidget;

namespace kovrel::host {

// The ERP's grid personalisation dialog ("Personalização das telas de
// dados") belongs to the main program. A main program that does not make
// the module's dialog object offers its own answer here, in the platform
// library that both load; the module hands it the grid to personalise.
class PersonalizacaoGrid {
public:
    using Dialogo = std::function<void(QWidget& grade)>;

    static PersonalizacaoGrid& instance();

    // The main program's answer; an empty function withdraws it.
    void registra(Dialogo dialogo) { dialogo_ = std::move(dialogo); }
    bool oferecida() const { return bool(dialogo_); }
    // Shows it for the grid; nothing when the main program offers none.
    void mostra(QWidget& grade) const;

private:
    Dialogo dialogo_;
};

} // namespace kovrel::host
