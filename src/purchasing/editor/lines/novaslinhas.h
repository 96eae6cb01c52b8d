#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kovrel::db {
class Table;
}

// A line added to the order by the item dialog, the service dialog or the
// grid's item list. Empty optionals leave their field blank.
struct TNovaLinha {
    QString Codigo;
    QString Descricao;
    int CodFamilia = 0;
    QString Origem; // "ITEM" or "SERV"
    QString UnidadeEntrada;
    QString OrigemProgCompras;
    QDate PrazoEntrega; // invalid: blank
    double Qtdade = 0;
    std::optional<double> Preco, PrecoBruto, Desconto, IPI, ICMS, ICMSST, BCICMSST;
    // The price and quantity the save logs a change from.
    std::optional<double> ValorAntigo, QtdadeAntiga;
    int CodCCProjetos = 0; // 0: blank
    QString CodUsadoCCProjetos;
};

// Appends the line to the order NumeroOC and leaves it in edit state.
void AcrescentaLinha(kovrel::db::Table& Tabela, const QString& NumeroOC, const TNovaLinha& Linha);

// The line's project centre: the dialog's when it chose one (tag not 0),
// else the order's with the text of the editor's project edit.
void CentroCustosDaLinha(TNovaLinha& Linha, int TagDialogo, const QString& TextoDialogo,
                         int CodCCProjetosOrdem, const QString& TextoOrdem);

// The code used of a project centre as the line table keeps it (its
// first ten characters).
QString UsadoDaLinha(const QString& CodigoUsado);

// A date text of the editor's date edits: empty or the empty mask
// "  /  /    " give an invalid date.
QDate DataDoTexto(const QString& Texto);
