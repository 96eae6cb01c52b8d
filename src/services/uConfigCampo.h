#pragma once

#include <QString>
#include <optional>

// One column's layout as LeConfigCampo reads it from the grid-layout
// query (table ConfigTabelas). A NULL number or an empty name is "not
// set": the column keeps the grid's own colour, font, size or width.
struct TConfigCampo {
    QString cAlinhamento; // "taCenter", "taLeftJustify", anything else right
    std::optional<qint64> cCor;
    QString cfNome;
    std::optional<qint64> cfCor;
    std::optional<int> cfTamanho;
    int cfEstilo = 0; // font-style code (uEstiloFonte.h)
    QString tAlinhamento;
    QString tLegenda;
    std::optional<qint64> tCor;
    QString tfNome;
    std::optional<qint64> tfCor;
    std::optional<int> tfTamanho;
    int tfEstilo = 0;
    std::optional<int> largura;
};

// The grid-layout working list: one entry per column added, in grid order.
struct TRegistro {
    QString NomeCampo;
    int Posicao = 0;
};
