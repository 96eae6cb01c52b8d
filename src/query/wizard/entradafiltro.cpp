/*
 * Decides, from the comparison option, the clause index, the column type and what triggered the
 * change, which filter inputs show and which message is given. It also checks typed values against
 * a column type. ReacaoFiltro first refuses clauses 7 to 9 for a newly chosen date column, then
 * dispatches on the option. A refusal either falls back to the "Valor absoluto" inputs carrying
 * the refusal's message (volta), or shows no input and sends the focus to the clause combo
 * (recusaOpcao). Every helper is a pure function of its arguments.
 */
#include "query/wizard/entradafiltro.h"

#include "query/model/caracteres.h"
#include "query/model/tipos.h"

namespace {

bool entre(int valor, int de, int ate) {
    return valor >= de && valor <= ate;
}

// The inputs of "Valor absoluto" and the message its reaction gives.
TReacaoFiltro valorAbsoluto(int clausula, const QString& tipo) {
    TReacaoFiltro r;
    const bool data = tipo == u"data";
    // Clauses 7 to 9 take no input for a date column (message 1) or a numeric column (message 2);
    // any other type gets a single value.
    if (entre(clausula, 7, 9)) {
        if (data) {
            r.Entrada = TEntradaFiltro::Nenhuma;
            r.Mensagem = 1;
        } else if (EhTipoNumerico(tipo)) {
            r.Entrada = TEntradaFiltro::Nenhuma;
            r.Mensagem = 2;
        } else {
            r.Entrada = TEntradaFiltro::Valor;
        }
    } else if (clausula == 6) {
        // Clause 6 takes two bounds: a "data" column gets two date pickers, an "inteiro" column
        // the lower and upper edits.
        r.Entrada = data ? TEntradaFiltro::Datas : TEntradaFiltro::Limites;
    } else {
        r.Entrada = data ? TEntradaFiltro::Data : TEntradaFiltro::Valor;
    }
    return r;
}

// Back to "Valor absoluto" after a refusal: its inputs, the refusal's
// message only.
TReacaoFiltro volta(int clausula, const QString& tipo, int mensagem) {
    TReacaoFiltro r = valorAbsoluto(clausula, tipo);
    r.Mensagem = mensagem;
    r.VoltaValorAbsoluto = true;
    return r;
}

TReacaoFiltro recusaOpcao(int mensagem) {
    TReacaoFiltro r;
    r.Entrada = TEntradaFiltro::Nenhuma;
    r.Mensagem = mensagem;
    r.FocoClausula = true;
    return r;
}

} // namespace

TReacaoFiltro ReacaoFiltro(TOpcaoFiltro Opcao, int Clausula, const QString& Tipo,
                           TGatilhoFiltro Gatilho) {
    // A date column never takes INICIADA POR, CONTÉM or TERMINADA POR.
    if (Gatilho == TGatilhoFiltro::Coluna && Tipo == u"data" && entre(Clausula, 7, 9))
        return volta(Clausula, Tipo, 38);

    switch (Opcao) {
    case TOpcaoFiltro::ValorAbsoluto:
        return valorAbsoluto(Clausula, Tipo);
    case TOpcaoFiltro::CampoTabela:
        // A column cannot be compared with another column under clauses 6 to 9. A change of clause
        // falls back with message 3, a press of the option is refused with message 6, and a column
        // pick simply shows no input.
        if (entre(Clausula, 6, 9)) {
            if (Gatilho == TGatilhoFiltro::Clausula)
                return volta(Clausula, Tipo, 3);
            if (Gatilho == TGatilhoFiltro::Opcao)
                return recusaOpcao(6);
            return {TEntradaFiltro::Nenhuma};
        }
        return {TEntradaFiltro::Colunas};
    case TOpcaoFiltro::Vazio:
        // "Vazio" fits only clauses -1, 0 and 1. A clause change to 2 to 5 falls back with message
        // 5, and to 6 to 9 with message 4.
        if (entre(Clausula, 2, 9)) {
            if (Gatilho == TGatilhoFiltro::Clausula)
                return volta(Clausula, Tipo, Clausula >= 6 ? 4 : 5);
            if (Gatilho == TGatilhoFiltro::Opcao)
                return recusaOpcao(27);
        }
        return {TEntradaFiltro::Nenhuma};
    }
    return {};
}

bool VerificaValorCampo(const QString& Tipo, const QString& Valor) {
    auto apenas = [&Valor](const QString& aceitos) {
        for (QChar c : Valor)
            if (!EhDigito(c) && !aceitos.contains(c))
                return false;
        return true;
    };
    if (Tipo == u"inteiro")
        return apenas(QStringLiteral("-"));
    if (Tipo == u"real" || Tipo == u"moeda")
        return apenas(QStringLiteral(",-."));
    if (Tipo == u"TBooleanField")
        return Valor == u"True" || Valor == u"False";
    return true;
}

QString TextoValorInvalido(bool LimiteSuperior) {
    return QStringLiteral("O valor digitado nao é válido para o campo selecionado!<enter>") +
           (LimiteSuperior ? QString() : QStringLiteral(" ")) +
           QStringLiteral("Por favor digite outro valor.");
}
