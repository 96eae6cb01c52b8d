#pragma once

#include <QString>

// The rules of the wizard's "Filtro" page that depend only on what is
// chosen: which inputs show, what the user is told, and which typed
// values a column accepts.

// What the column is compared with ("Valor absoluto", "Coluna de tabela",
// "Vazio").
enum class TOpcaoFiltro { ValorAbsoluto, CampoTabela, Vazio };

// The inputs the page shows for the comparison.
enum class TEntradaFiltro {
    Nenhuma,
    Valor,   // "Valor:" and its edit
    Data,    // the date picker
    Limites, // "Limite inferior:" and "Limite superior:" edits
    Datas,   // the lower and upper date pickers
    Colunas, // the second table and column combos with their descriptions
};

// What made the page look again: the clause changed, an option button was
// chosen, or a column was chosen.
enum class TGatilhoFiltro { Clausula, Opcao, Coluna };

struct TReacaoFiltro {
    TEntradaFiltro Entrada = TEntradaFiltro::Valor;
    int Mensagem = 0;                // message number to show; 0 none
    bool VoltaValorAbsoluto = false; // "Valor absoluto" is chosen again
    bool FocoClausula = false;       // the focus goes to the clause combo
};

// The reaction to a change, from the option, the clause index (-1: none;
// 0 to 9 as in TextoClausula and ClausulaCampo) and the column's type
// ("data", "inteiro", "real", "moeda", "string", empty without a column).
// A reaction that goes back to "Valor absoluto" shows that option's
// inputs and no second message.
TReacaoFiltro ReacaoFiltro(TOpcaoFiltro Opcao, int Clausula, const QString& Tipo,
                           TGatilhoFiltro Gatilho);

// Whether a typed value suits the column type: "inteiro" digits and "-";
// "real" and "moeda" digits, ",", "-" and "."; the type text
// "TBooleanField" only "True" or "False"; anything for other types.
bool VerificaValorCampo(const QString& Tipo, const QString& Valor);

// The warning texts of the page (message 7; the upper limit's has no blank
// after the line break).
QString TextoValorInvalido(bool LimiteSuperior);
