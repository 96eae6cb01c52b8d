#pragma once

#include <QDateTime>
#include <QString>

class TContextoLinhas;
namespace kovrel::db {
class Table;
}

// The line grid DBGItens of the purchase-order editor as a state machine
// over the line table (TabelaTemporariaOC): what entering and leaving a
// column, the arrow and Tab keys, a title click and a cell click do to the
// lines, the order's change flags and its authorisation. The grid (or a
// test) reports the events and the field of the selected column; nothing
// here draws.
class TEditorLinhas {
public:
    TEditorLinhas(kovrel::db::Table& Tabela, TContextoLinhas& Contexto);

    // The field of the grid's selected column (upper case; empty: none).
    void DefineCampoSelecionado(const QString& Campo);
    const QString& CampoSelecionado() const { return CampoSelecionado_; }

    // Values of the current line taken when a column is entered.
    struct ValoresAntigos {
        double ICMS = 0;
        double QTDADE = 0;
        double PRECO = 0;
        double BCICMSST = 0;
        QDateTime PRAZOENTREGA;
    };
    const ValoresAntigos& Antigos() const { return Antigos_; }
    // The editor's show: old ICMS, quantity and price := 0.
    void ZeraValoresAntigos();
    // The editor's activation: forgets a delivery date kept by Tab.
    void LimpaMarcaPrazo() { MarcaPrazo_ = false; }

    void DBGItensColEnter();
    void DBGItensColExit();
    // Down, Up and Tab (Qt key codes); other keys do nothing. False when
    // the grid must not move by itself afterwards (Down on the last line,
    // which appended the new line).
    bool DBGItensKeyDown(int Tecla);
    // A click on a column title: sorts by CODIGO, PRAZOENTREGA, DESCRICAO
    // or CODUSADOCCPROJETOS.
    void DBGItensTitleClick(const QString& Campo);
    // A click on a cell: the column enter (unless read-only), then
    // AjustaColunaQtdade.
    void DBGItensCellClick();

    // Deletes every line whose fifteen editable fields are all empty; the
    // table returns to the row it was on.
    void VerificaTabela();

    // With TravaQtdadeProgramada 1: the selected field is read-only when
    // it is QTDADE and the line came from the requirements list.
    void TravaCampoQtdade();
    // The "Qtdade" column is read-only when OrigemProgComprasTravada is "1".
    void AjustaColunaQtdade();
    // The line's ORIGEMPROGCOMPRAS when TravaQtdadeProgramada is 1 and it
    // is neither empty nor "0"; otherwise "0".
    QString OrigemProgComprasTravada() const;
    // The quantity of the current line cannot be typed (field or column).
    bool QtdadeSomenteLeitura() const { return CampoQtdadeTravado_ || ColunaQtdadeTravada_; }

    kovrel::db::Table& Tabela() const { return Tabela_; }
    TContextoLinhas& Contexto() const { return Contexto_; }

    // Posts the current line when it is being edited or inserted.
    void Posta();
    // Puts the current line into edit state; false on an empty table.
    bool Edita();
    // Drops the current line when it was appended and left untouched (the
    // table goes back to the line before it).
    void DescartaLinhaVazia();

private:
    void SaiDaColuna();
    // The net price from the gross price, the discount and the quantity.
    void RecalculaPreco();
    void RecalculaSubstituicao(const QString& Campo);
    double Valor(const char* Campo) const;
    void Grava(const char* Campo, const QVariant& Valor);
    bool LinhaVazia() const;
    // Some line is empty (LinhaVazia), without moving the table.
    bool HaLinhaVazia() const;

    kovrel::db::Table& Tabela_;
    TContextoLinhas& Contexto_;
    QString CampoSelecionado_;
    ValoresAntigos Antigos_;
    bool MarcaPrazo_ = false;
    QDateTime PrazoGuardado_;
    bool CampoQtdadeTravado_ = false;
    bool ColunaQtdadeTravada_ = false;
};
