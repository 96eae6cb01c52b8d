/*
 * Checks a formulated query before it runs and tells the user why it may not. VerificaSqlOrder
 * returns a code; the caller passes codes 1, 2, 3 and 5 to AvisaVerificacao and asks
 * ConfirmaSemRelacionamento on code 4. The checks read the shared assistant lists, so these must
 * already hold the current definition.
 */
#include "query/model/verificacao.h"

#include "query/model/gerasql.h"
#include "query/model/listas.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dialogs.h"

namespace {

const QString kTitulo = QStringLiteral("FENKWin");

// Example: "Total Geral" fails on its blank and "VALORLIQUIDO" on its 12 characters; "VALOR_LIQ"
// passes.
bool tituloProibido(const QString& titulo) {
    return titulo.isEmpty() || titulo.size() > 10 || titulo.contains(u' ') ||
           titulo.contains(u'.') || titulo.contains(u';');
}

} // namespace

int VerificaSqlOrder(const TDefinicaoConsulta& Definicao, QString* Expressao) {
    int codigo = 0;
    for (const QString& entrada : Definicao.lbClassificados) {
        // The match ignores case, so "nome" in the sort list meets "NOME" among the used columns.
        if (!Definicao.lbUtilizadosCampos.contains(entrada, Qt::CaseInsensitive)) {
            codigo = 1;
            break;
        }
    }
    if (Definicao.lbUtilizadosCampos.isEmpty())
        codigo = 2;
    if (!ListaAgrupado.isEmpty() && ListaAgrupado.size() < ListaCampo.size())
        codigo = 3;
    QStringList tabelas;
    // GeraSql runs here only to learn the distinct FROM tables, and it also refills
    // ListaTabelasConsulta. Example: two tables and an empty join list give code 4, replacing a 1,
    // 2 or 3 found above.
    GeraSql(Definicao, &tabelas);
    if (tabelas.size() > 1 && Definicao.lbRelacionamentos.isEmpty())
        codigo = 4;
    for (const QString& entrada : Definicao.lbClassificados) {
        for (const TRegistroAvancado& r : std::as_const(ListaCampoAvancado)) {
            if (r.Expressao == entrada && tituloProibido(r.Titulo)) {
                if (Expressao)
                    *Expressao = entrada;
                // Code 5 returns at once, so only the first failing computed sort entry is
                // reported.
                return 5;
            }
        }
    }
    return codigo;
}

void AvisaVerificacao(int Codigo, const QString& Expressao) {
    using kovrel::ui::MsgDlgType;
    const QString pai = FormularioAtivo();
    // Code 4 and any other code reach the default and show nothing; code 4 has its own question.
    switch (Codigo) {
    case 1:
        Mensagem(pai,
                 QStringLiteral("Erro de formulação da consulta! Todos os campos selecionados em "
                                "\"Classificado por\" devem estar listados em \"Campos\"."),
                 MsgDlgType::Warning, kTitulo, 18);
        break;
    case 2:
        Mensagem(pai,
                 QStringLiteral("Para efetuar uma consulta é necessário que esta possua campos!!"),
                 MsgDlgType::Information, kTitulo, 19);
        break;
    case 3:
        Mensagem(
            pai,
            QStringLiteral("Não é permitido mais campos selecionados do que campos totalizados!!"),
            MsgDlgType::Information, kTitulo, 20);
        break;
    case 5:
        // The expression goes between the @@1 and 1@@ marks of the text MensagemParam receives.
        MensagemParam(
            pai,
            QStringLiteral("O Campo:<enter> @@1") + Expressao + QStringLiteral("1@@<enter>") +
                QStringLiteral("É um campo do tipo \"Avançado\". Por isso, para ser<enter> ") +
                QStringLiteral("utilizado em \"Classificado Por\", deve possuir um título "
                               "com<enter> ") +
                QStringLiteral("10 ou menos caracteres, sem pontos e sem espaços!"),
            MsgDlgType::Information, kTitulo, 21);
        break;
    default:
        break;
    }
}

int ConfirmaSemRelacionamento() {
    using namespace kovrel::ui;
    MessageRequest pedido;
    pedido.type = MsgDlgType::Confirmation;
    pedido.caption = kTitulo;
    pedido.text = QStringLiteral("A consulta possui mais de uma tabela e não possui nenhum "
                                 "relacionamento estipulado. Deseja continuar?");
    pedido.buttons = {{MsgDlgBtn::Yes, QStringLiteral("Sim"), mrYes},
                      {MsgDlgBtn::No, QStringLiteral("Não"), mrNo}};
    // The pressed button's modal value, mrYes or mrNo, is returned as the dialog gives it.
    return Dialogs::message(pedido);
}
