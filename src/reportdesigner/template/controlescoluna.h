#pragma once

#include "report/controls.h"

#include <vector>

// The controls a build places per column, by position: position p belongs
// to the result grid's column p - 1 (position 0 is unused). A build grows
// them to the grid, however wide; an empty entry is a column without one.
template <class T> class TControlesColuna {
public:
    T* operator[](int Posicao) const {
        return Posicao >= 0 && Posicao < int(controles_.size()) ? controles_[size_t(Posicao)]
                                                                : nullptr;
    }
    void Define(int Posicao, T* Controle) {
        if (Posicao >= int(controles_.size()))
            controles_.resize(size_t(Posicao) + 1, nullptr);
        controles_[size_t(Posicao)] = Controle;
    }
    // The last position that may hold a control.
    int Ultima() const { return int(controles_.size()) - 1; }
    void Limpa() { controles_.clear(); }

private:
    std::vector<T*> controles_;
};

// The five per-column arrays of the built report: the column titles, the
// data texts, and the aggregate labels of level 1, level 2 and the grand
// total. The controls belong to the template's bands.
extern TControlesColuna<kovrel::report::Label> LabelsTituloColuna;
extern TControlesColuna<kovrel::report::DataText> TextosDados;
extern TControlesColuna<kovrel::report::Label> LabelsSubTotal;
extern TControlesColuna<kovrel::report::Label> LabelsSubSubTotal;
extern TControlesColuna<kovrel::report::Label> LabelsTotalGeral;
