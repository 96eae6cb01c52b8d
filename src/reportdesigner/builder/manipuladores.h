#pragma once

#include <QString>
#include <optional>

// The aggregate functions of the designer's three function lists, in the
// lists' order ("MÉDIA", "MÍNIMO", "MÁXIMO", "SOMA", "CONTAGEM").
enum class TFuncaoAgregada { Media, Minimo, Maximo, Soma, Conta };

// The function at a list position; nothing when none is selected (-1) or
// the position is outside the list.
std::optional<TFuncaoAgregada> FuncaoDaLista(int Posicao);

// Where a handler totals: the grand total alone, level 1 alone, or both
// sub-total levels.
enum class TNivelAgregado { TotalGeral, SubTotal, SubSubTotal };

// One of the 35 aggregate handlers the builder attaches to the detail
// band: the grand-total ones before each record prints, the sub-total ones
// after it.
struct TManipuladorAgregado {
    TNivelAgregado Nivel = TNivelAgregado::TotalGeral;
    TFuncaoAgregada Funcao = TFuncaoAgregada::Soma;  // grand total or level 1
    TFuncaoAgregada Funcao2 = TFuncaoAgregada::Soma; // level 2 (both levels only)

    // The handler's name: "SomaTotal", "MediaSubTotal", "ContaSubSubTotal"
    // (the same function at both levels), "MaximoContaSubSubTotal" (level
    // 1's function first).
    QString Nome() const;
    bool operator==(const TManipuladorAgregado&) const = default;
};

// The handlers the last build attached to the detail band's before-print
// (grand total) and after-print (sub-totals) events; none when cleared.
extern std::optional<TManipuladorAgregado> ManipuladorTotalGeral;
extern std::optional<TManipuladorAgregado> ManipuladorSubTotais;
