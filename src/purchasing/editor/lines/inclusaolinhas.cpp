/*
 * Adds lines to the order editor in three ways: the stock item dialog, the service dialog and the
 * item list of the "Código" column. Each one fills its dialog from the order, shows it modally and
 * stops with false on cancel, on an invalid cost centre or on an empty list. It then drops an
 * untouched appended line, rejects a code already listed, and builds a TNovaLinha from the
 * dialog's controls or from stored procedures. AcrescentaNaOrdem finishes every inclusion. Dialog
 * controls are found by object name, so a renamed control throws instead of giving a value.
 */
#include "purchasing/editor/lines/inclusaolinhas.h"

#include "db/query.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "purchasing/editor/lines/carregalinhas.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/mensagenslinhas.h"
#include "purchasing/editor/lines/novaslinhas.h"
#include "purchasing/lines/ccprojetolinha.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/uItemOrdemCompra.h"
#include "purchasing/lines/uPesqItensCompras.h"
#include "purchasing/lines/uServicoOrdem.h"
#include "services/uFENK.h"
#include "text/exception.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/numedit.h"

#include <QDate>
#include <QLineEdit>

using kovrel::db::Query;
using kovrel::purchasing::procedimentoERP;

namespace {

// 0 when no company is current, so the dialogs and procedures then get company 0.
int empresaLogada() {
    return EmpresaAtual() ? EmpresaAtual()->CodEmpresa : 0;
}

// Reads the named field of the query's current record, which is the row chosen when the dialog
// closed.
QString texto(const Query& q, const char* campo) {
    return q.fieldByName(QString::fromLatin1(campo))->asString();
}
int inteiro(const Query& q, const char* campo) {
    return int(q.fieldByName(QString::fromLatin1(campo))->asInteger());
}

// A line the user adds changes the lines (and, unless told, removes the
// authorisation) only for a user who may change the order.
void marcaInclusao(TContextoLinhas& c) {
    // A read-only order gets no change flags, and its authorisation is not removed.
    if (c.SomenteLeitura())
        return;
    c.MarcaItensAlterados();
    c.RetiraAutorizado();
}

// A control of a line dialog, by its name.
template <class T> T& controle(const QWidget& dialogo, const char* nome) {
    // findChild searches the whole dialog tree by object name. A missing control throws an
    // EInvalidOperation naming both the control and the dialog.
    T* c = dialogo.findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        throw kovrel::EInvalidOperation(QStringLiteral("Controle %1 ausente de %2")
                                            .arg(QString::fromLatin1(nome), dialogo.objectName()));
    return *c;
}
double valor(const QWidget& dialogo, const char* nome) {
    return controle<kovrel::ui::TNumEdit>(dialogo, nome).value();
}
QString textoDe(const QWidget& dialogo, const char* nome) {
    return controle<QLineEdit>(dialogo, nome).text();
}

// The dialog's tag chooses the source. With tag 0, the line takes the order's CodCCProjetos and
// TextoCCProjeto. With tag 12, it takes 12 and the dialog's edCCProjeto text.
void centroCustos(TNovaLinha& linha, const TCCProjetoLinha& cc, const QWidget& dialogo,
                  const TOrdemDasLinhas& dados) {
    CentroCustosDaLinha(linha, cc.Tag(), textoDe(dialogo, "edCCProjeto"),
                        dados.Ordem->CodCCProjetos, dados.TextoCCProjeto);
}

} // namespace

bool ItemAusente(TEditorLinhas& Editor, const QString& Codigo, const QString& CodFamilia,
                 int Mensagem) {
    // The untouched appended line goes before the duplicate search, so the new line is not left
    // behind an empty one.
    Editor.DescartaLinhaVazia();
    // A duplicate shows the message and leaves the change flags and the authorisation as they
    // were.
    if (AchaItemTabelaTemp(Editor.Tabela(), Codigo, CodFamilia)) {
        MensagemLinhas(Mensagem);
        return false;
    }
    marcaInclusao(Editor.Contexto());
    return true;
}

void AcrescentaNaOrdem(TEditorLinhas& Editor, const TNovaLinha& Linha) {
    AcrescentaLinha(Editor.Tabela(), Editor.Contexto().NumeroOC(), Linha);
    // The totals are worked out after AcrescentaLinha has posted, so they include the new line.
    Editor.Contexto().CalculaTotais();
    Editor.Edita();
}

bool IncluiItemEstoque(TEditorLinhas& Editor, TfItemOrdemCompra& Dialogo,
                       const TOrdemDasLinhas& Dados) {
    Dialogo.Recebe(Dados.Ordem, Dados.CodMoeda, Dados.PrazoFinanceiro);
    // rbCodigoClick runs before the emptiness check, which reads qItensCompras as the click leaves
    // it.
    Dialogo.rbCodigoClick();
    Query& itens = *Dialogo.qItensCompras;
    if (itens.isEmpty()) {
        MensagemLinhas(2);
        return false;
    }
    // Cancel, or a cost centre with tag -1, returns false without a message and without touching
    // the table.
    if (Dialogo.showModal() != kovrel::ui::mrOk || Dialogo.CCProjeto().Tag() == -1)
        return false;
    const QString codigo = texto(itens, "CODIE");
    // The family is passed as text, as ItemAusente compares it.
    if (!ItemAusente(Editor, codigo, texto(itens, "CODFAMILIA"), 3))
        return false;

    TNovaLinha linha;
    linha.Codigo = codigo;
    linha.Descricao = texto(itens, "DESCRICAO");
    linha.CodFamilia = inteiro(itens, "CODFAMILIA");
    linha.UnidadeEntrada = texto(itens, "UNIDADEENTRADA");
    linha.Origem = QStringLiteral("ITEM");
    // "0" makes OrigemProgComprasTravada give "0", so the quantity of this line stays typeable.
    linha.OrigemProgCompras = QStringLiteral("0");
    // A blank date mask gives an invalid date, which leaves PRAZOENTREGA blank.
    linha.PrazoEntrega = DataDoTexto(controle<kovrel::ui::TDateEdit>(Dialogo, "dePrazo").text());
    linha.Preco = valor(Dialogo, "neValorUnitarioItem");
    linha.Qtdade = valor(Dialogo, "neQtdadeItem");
    centroCustos(linha, Dialogo.CCProjeto(), Dialogo, Dados);
    linha.IPI = valor(Dialogo, "neIPIItem");
    linha.ICMS = valor(Dialogo, "neICMSItem");
    linha.ICMSST = valor(Dialogo, "neICMSST");
    linha.BCICMSST = valor(Dialogo, "neBCICMSST");
    linha.Desconto = valor(Dialogo, "neDesconto");
    linha.PrecoBruto = valor(Dialogo, "neValorBruto");
    // Both baselines start equal to the values the line is added with: the gross price and the
    // quantity.
    linha.ValorAntigo = valor(Dialogo, "neValorBruto");
    linha.QtdadeAntiga = linha.Qtdade;
    AcrescentaNaOrdem(Editor, linha);
    return true;
}

bool IncluiServico(TEditorLinhas& Editor, TfServicoOrdem& Dialogo, const TOrdemDasLinhas& Dados) {
    // Services are listed for the logged company and the order's supplier, not for the order
    // itself.
    Dialogo.Recebe(empresaLogada(), Dados.Ordem->CodFornecedor, Dados.CodMoeda,
                   Dados.PrazoFinanceiro);
    Dialogo.rbCodigoClick();
    Query& etapas = *Dialogo.qServicos;
    if (etapas.isEmpty()) {
        MensagemLinhas(28);
        return false;
    }
    if (Dialogo.showModal() != kovrel::ui::mrOk || Dialogo.CCProjeto().Tag() == -1)
        return false;
    const QString codigo = texto(etapas, "CODIGO");
    // Services are matched by code alone, with no family, and this path calls no marcaInclusao.
    Editor.DescartaLinhaVazia();
    if (AchaServicoTabelaTemp(Editor.Tabela(), codigo)) {
        MensagemLinhas(27);
        return false;
    }

    TNovaLinha linha;
    linha.Codigo = codigo;
    linha.Descricao = texto(etapas, "DESCRICAO");
    linha.CodFamilia = 0;
    // The price and the gross price are the same unit value, since a service line carries no
    // discount.
    linha.Preco = linha.PrecoBruto = valor(Dialogo, "neValorUnitarioItem");
    linha.IPI = valor(Dialogo, "neIPIItem");
    linha.ICMS = valor(Dialogo, "neICMSItem");
    linha.Desconto = 0;
    linha.UnidadeEntrada = textoDe(Dialogo, "edUnidade");
    centroCustos(linha, Dialogo.CCProjeto(), Dialogo, Dados);
    linha.Origem = QStringLiteral("SERV");
    linha.PrazoEntrega = DataDoTexto(controle<kovrel::ui::TDateEdit>(Dialogo, "deData").text());
    linha.Qtdade = valor(Dialogo, "neQtdadePedidaItem");
    AcrescentaNaOrdem(Editor, linha);
    return true;
}

bool ListagemdosItens(TEditorLinhas& Editor, TfPesqItensCompras& Pesquisa,
                      const TOrdemDasLinhas& Dados) {
    // Only the CODIGO column opens the list. Any other column returns false and does nothing.
    if (Editor.CampoSelecionado() != u"CODIGO")
        return false;
    kovrel::db::Table& tabela = Editor.Tabela();
    const int empresa = empresaLogada();
    const int fornecedor = Dados.Ordem->CodFornecedor;

    const auto quantos = procedimentoERP("C_QTDADE_ITENS_FORNECEDORIE");
    quantos->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
    quantos->paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(fornecedor);
    quantos->execProc();
    // A count below one means the supplier has no item. The message shows and the line goes back
    // into edit state.
    if (quantos->paramByName(QStringLiteral("xResultado")).asInteger() < 1) {
        MensagemLinhas(8);
        Editor.Edita();
        return false;
    }

    Pesquisa.Recebe(empresa, fornecedor);
    // This is read before the dialog opens. On a line that already has a code, the list is still
    // shown, but the choice is ignored.
    const bool linhaSemCodigo = !tabela.active() || tabela.isEmpty() ||
                                tabela.fieldByName(QStringLiteral("CODIGO"))->asString().isEmpty();
    if (Pesquisa.showModal() != kovrel::ui::mrOk || !linhaSemCodigo) {
        Editor.Edita();
        return false;
    }
    Query& itens = *Pesquisa.qItensEstoque;
    const QString codigo = texto(itens, "CODIE");
    const int familia = inteiro(itens, "CODFAMILIA");
    if (!ItemAusente(Editor, codigo, QString::number(familia), 7))
        return false;

    TNovaLinha linha;
    linha.Codigo = codigo;
    linha.Descricao = texto(itens, "DESCRICAO");
    linha.CodFamilia = familia;
    linha.Origem = QStringLiteral("ITEM");
    linha.OrigemProgCompras = QStringLiteral("0");
    const QDate prazo = DataDoTexto(Dados.PrazoFinanceiro);
    // The line uses the date of "Prazo Real" when it parses, and today otherwise.
    linha.PrazoEntrega = prazo.isValid() ? prazo : QDate::currentDate();
    linha.CodCCProjetos = Dados.Ordem->CodCCProjetos;
    linha.CodUsadoCCProjetos = Dados.TextoCCProjeto;

    // The IPI comes from the last purchase from this supplier. The price query below takes no
    // supplier, so it covers the item's last purchase in the company.
    const auto ipi = procedimentoERP("C_BUSCAIPIULTCOMPRA");
    ipi->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
    ipi->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    ipi->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
    ipi->paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(fornecedor);
    ipi->execProc();
    linha.IPI = ipi->paramByName(QStringLiteral("XIPI")).asFloat();

    const auto ultima = procedimentoERP("VERIFICAPRECOULTCOMPRA");
    ultima->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
    ultima->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    ultima->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
    ultima->execProc();
    const double preco = ultima->paramByName(QStringLiteral("XPRECOULTCOMPRA")).asFloat();
    const int moedaItem = inteiro(itens, "CODMOEDA");
    // When the item's currency equals the order's, the last price is used as is. Otherwise
    // valorConvertido turns it from the item's currency into the order's.
    linha.Preco = moedaItem == Dados.CodMoeda
                      ? preco
                      : kovrel::purchasing::valorConvertido(moedaItem, Dados.CodMoeda, preco);
    // In stock units, as the requirements count them.
    linha.Qtdade = kovrel::purchasing::qtdadeComprar(empresa, codigo, familia, "ITEM");
    AcrescentaNaOrdem(Editor, linha);
    return true;
}
