// The list's marking actions and what it generates from the marked rows:
// a purchase order, a price consultation; and the item's reconciliation.
#include "purchasing/requirements/uProgCompras.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/configsistema.h"
#include "host/hosttext.h"
#include "purchasing/consultation/uConsultaPrecos.h"
#include "purchasing/requirements/duplicados.h"
#include "purchasing/requirements/ligacoes.h"
#include "purchasing/requirements/progcomprasinterno.h"
#include "purchasing/requirements/transacaolista.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "stock/reconciliation/uConciliacao.h"
#include "text/exception.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QLabel>

using kovrel::db::Query;
using kovrel::ui::TDBGrid3D;
using namespace progcompras::interno;

// Marks every grid row without clearing first, so rows that are already marked stay marked.
void TfProgCompras::SelecionaTudo1Click() {
    for (int r = 0; r < dbgProgCompras->rowCount(); ++r)
        dbgProgCompras->setMarked(r, true);
}

namespace {
// The column of the grid's row `r` that holds `campo`, as text.
QString Celula(const TDBGrid3D& g, int r, const char* campo) {
    // Builds a view of row r and returns the named column as text, so the callers compare cells as
    // text and not as typed values.
    return TDBGrid3D::RowView(g, r).text(QString::fromLatin1(campo));
}
} // namespace

// Adds a mark to every row whose CODIGO, CODFAMILIA and ORIGEM texts all equal those of the
// current grid row, including that row itself; existing marks are kept, so repeated use
// accumulates them. The empty-list check comes before currentRow is read.
void TfProgCompras::SelecionarItensIguais1Click() {
    if (ListaVazia())
        return;
    const int atual = dbgProgCompras->currentRow();
    // The current row's cells are read again on each iteration; only rows equal in all three
    // columns are marked.
    for (int r = 0; r < dbgProgCompras->rowCount(); ++r)
        if (Celula(*dbgProgCompras, r, "CODIGO") == Celula(*dbgProgCompras, atual, "CODIGO") &&
            Celula(*dbgProgCompras, r, "CODFAMILIA") ==
                Celula(*dbgProgCompras, atual, "CODFAMILIA") &&
            Celula(*dbgProgCompras, r, "ORIGEM") == Celula(*dbgProgCompras, atual, "ORIGEM"))
            dbgProgCompras->setMarked(r, true);
}

// Adds a mark to each row whose ATENDIDAPOR equals the value on the current record of
// ProgramacaoDeCompras; other marks are kept.
void TfProgCompras::SelecionaitenscomamesmaOrdemdeCompras1Click() {
    if (ListaVazia())
        return;
    const qint64 oc = Inteiro(*ProgramacaoDeCompras, "ATENDIDAPOR");
    // Rows with an empty ATENDIDAPOR text are never marked, whatever oc is, so a null converted to
    // 0 cannot match an oc of 0.
    for (int r = 0; r < dbgProgCompras->rowCount(); ++r)
        if (!Celula(*dbgProgCompras, r, "ATENDIDAPOR").isEmpty() &&
            TDBGrid3D::RowView(*dbgProgCompras, r)
                    .value(QStringLiteral("ATENDIDAPOR"))
                    .toLongLong() == oc)
            dbgProgCompras->setMarked(r, true);
}

// Asks for a supplier; on cancel it returns false and leaves Fornecedor_ as it was, otherwise it
// stores the choice for the selection and generation actions that read Fornecedor_.
bool TfProgCompras::EscolheFornecedor() {
    const std::optional<qint64> fornecedor = progcompras::PesquisaFornecedor();
    if (!fornecedor)
        return false;
    Fornecedor_ = *fornecedor;
    return true;
}

namespace {
// Runs C_VERIF_ITEM_FORNECIDO for the record q is positioned on, the logged company and the given
// supplier, and returns XRESULTADO; callers read -1 as not supplied. The caller must position q on
// the row first.
int VerificaFornecido(const Query& q, qint64 Fornecedor) {
    auto sp = Procedimento("C_VERIF_ITEM_FORNECIDO");
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaLogada->CodEmpresa);
    sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(Inteiro(q, "CODFAMILIA"));
    sp->paramByName(QStringLiteral("XCODIE")).setAsString(Texto(q, "CODIGO"));
    sp->paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(Fornecedor);
    sp->paramByName(QStringLiteral("XORIGEM")).setAsString(Texto(q, "ORIGEM"));
    sp->execProc();
    return static_cast<int>(sp->paramByName(QStringLiteral("XRESULTADO")).asInteger());
}
} // namespace

// Marks exactly the rows the chosen supplier supplies; the list stays on
// its last row.
void TfProgCompras::SelecionarporFornecedor1Click() {
    try {
        // The supplier is asked before the emptiness check, so the dialog also appears on an empty
        // list.
        if (!EscolheFornecedor() || ListaVazia())
            return;
        Query& q = *ProgramacaoDeCompras;
        // Controls are disabled while the dataset is walked; the catch re-enables them before
        // rethrowing, so a failing procedure does not leave the grid frozen.
        q.disableControls();
        int r = 0;
        try {
            // Grid row r is paired with the r-th record in dataset order, and setMarked gets false
            // for unsupplied rows, so earlier marks on them are removed.
            for (q.first(); !q.eof(); q.next(), ++r)
                dbgProgCompras->setMarked(r, VerificaFornecido(q, Fornecedor_) != -1);
        } catch (...) {
            q.enableControls();
            throw;
        }
        q.last();
        q.enableControls();
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

// A cancelled family dialog leaves the marks untouched; otherwise all marks are cleared first, so
// only rows of the chosen family end up marked.
void TfProgCompras::SelecionarItensporFamlia1Click() {
    try {
        const std::optional<int> familia = progcompras::DialogoFamilia();
        if (!familia)
            return;
        dbgProgCompras->clearMarks();
        for (int r = 0; r < dbgProgCompras->rowCount(); ++r)
            if (TDBGrid3D::RowView(*dbgProgCompras, r)
                    .value(QStringLiteral("CODFAMILIA"))
                    .toInt() == *familia)
                dbgProgCompras->setMarked(r, true);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::MostrardadosdoFornecedorClick() {
    try {
        // Nothing happens unless the current grid row is marked; the dialog gets the company plus
        // the code and family of the dataset's current record.
        if (ListaVazia() || !dbgProgCompras->isMarked(dbgProgCompras->currentRow()))
            return;
        progcompras::DialogoFornecedores(
            static_cast<int>(EmpresaLogada->CodEmpresa), Texto(*ProgramacaoDeCompras, "CODIGO"),
            static_cast<int>(Inteiro(*ProgramacaoDeCompras, "CODFAMILIA")));
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::OndeUsa1Click() {
    try {
        if (ListaVazia())
            return;
        // Opens the where-used dialog for the current record's code, family and description.
        progcompras::DialogoOndeUsa(Texto(*ProgramacaoDeCompras, "CODIGO"),
                                    static_cast<int>(Inteiro(*ProgramacaoDeCompras, "CODFAMILIA")),
                                    Texto(*ProgramacaoDeCompras, "DESCRICAO"));
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

// "Co&nciliação...": the stock reconciliation of the current row's item.
void TfProgCompras::miConciliacaoClick() {
    // The service check runs before the empty-list message and short-circuits on an empty list, so
    // ORIGEM is never read when there is no record.
    if (!ListaVazia() && Texto(*ProgramacaoDeCompras, "ORIGEM") == u"SERVICO") {
        Aviso(11, QStringLiteral("Não é possível exibir a conciliação pois o registro selecionado "
                                 "é um Serviço!"));
        return;
    }
    if (ListaVazia()) {
        Aviso(12, QStringLiteral("Não existem registros para acessar a conciliação."));
        return;
    }
    // At least one marked row is required, but the item shown is the current record, which need
    // not be one of the marked rows.
    if (Marcadas() == 0) {
        Aviso(13, QStringLiteral("Nenhuma programação foi selecionada para o acesso à Concilição "
                                 "do item."));
        return;
    }
    const Query& q = *ProgramacaoDeCompras;
    const int familia = static_cast<int>(Inteiro(q, "CODFAMILIA"));
    const QString codigo = Texto(q, "CODIGO");
    // Looks up the item for the company; an XCODIERETORNO of "0" leaves comprado empty, otherwise
    // an XTIPO of "P" gives 0 and any other type gives 1.
    auto ie = Procedimento("CAD_ACHAIEEMPRESA");
    ie->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaLogada->CodEmpresa);
    ie->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
    ie->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    ie->execProc();
    std::optional<int> comprado;
    const QString retorno = ie->paramByName(QStringLiteral("XCODIERETORNO")).asString();
    if (retorno != u"0")
        comprado = ie->paramByName(QStringLiteral("XTIPO")).asString() == u"P" ? 0 : 1;
    // The item's total programmed quantity for the company is read as text, and the shared query
    // is closed again right away.
    Query& total = *dmEstoqueSQL->qTotalProgComprasItem;
    total.close();
    total.paramByName(QStringLiteral("xCodIE")).setAsString(codigo);
    total.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaLogada->CodEmpresa);
    total.open();
    const QString programado = total.fieldByName(QStringLiteral("TOTAL"))->asString();
    total.close();
    // The reconciliation form is fetched once and reused on later calls.
    if (!fConciliacao_)
        fConciliacao_ = &Conciliacao();
    // The label is built as code, two spaces, dash, two spaces, description; XQTDADEMINSTQ is
    // truncated by the cast, so 2.9 passes 2.
    fConciliacao_->RecebeItem(
        familia, codigo, codigo + QStringLiteral("  -  ") + Texto(q, "DESCRICAO"), comprado,
        programado, static_cast<int>(ie->paramByName(QStringLiteral("XQTDADEMINSTQ")).asFloat()));
    fConciliacao_->showModal();
}

// "&Gerar Ordem de Compras...": the marked rows become the lines of a new
// order, which opens in the editor.
void TfProgCompras::miGerarOCClick() {
    Query& q = *ProgramacaoDeCompras;
    try {
        ExigeEscrita(kItemMenuOrdemCompra, 2);
        // Nothing is cleared or prepared while another order is being made.
        if (progcompras::EditorOrdemCompraAberto()) {
            Aviso(2, QStringLiteral("Não é possível gerar uma ordem de compra neste momento, pois "
                                    "já existe uma ordem sendo gerada."));
            return;
        }
        // Cancelling the supplier choice ends the action before the cost centre dialog opens or
        // any procedure runs.
        if (!EscolheFornecedor())
            return;
        TfSelecionaCentroCustos& seletor = fSelecionaCentroCustos();
        seletor.RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
        seletor.showModal();
        // With none chosen, the project cost centre is reset to 0 and its label cleared; a "*"
        // result keeps the previous code and label; any other code is parsed with toInt, which
        // gives 0 for non-numeric text.
        if (seletor.Nenhum()) {
            CodCCProjeto_ = 0;
            lCCProjeto->clear();
        } else if (seletor.RetornaCodigo() != u"*") {
            CodCCProjeto_ = seletor.RetornaCodigo().toInt();
            lCCProjeto->setText(seletor.RetornaCodigoUsado());
        }

        // The supplier's state is read once and is used as the ICMS origin of every line.
        auto pessoa = Procedimento("CAD_ACHAPESSOACODIGO");
        pessoa->paramByName(QStringLiteral("XCODIGO")).setAsInteger(Fornecedor_);
        pessoa->execProc();
        const QString estado = pessoa->paramByName(QStringLiteral("XESTADO")).asString();

        // All procedures up to Confirma run under t; Confirma is reached only when every marked
        // row succeeded, so one refused row prevents the confirm.
        TransacaoLista t;
        // Runs once with the user's code, before any line is generated.
        auto limpa = Procedimento("C_LIMPATABELATEMPORDEMCOMPRA");
        limpa->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
        limpa->execProc();
        ParaCadaMarcada([&] {
            // The line takes the quantity the list read; a row another
            // session changed, attended or deleted since is refused.
            ConfereLinhaLida(q, {QStringLiteral("QTDADE"), QStringLiteral("ATENDIDAPOR")});
            const bool estoque = Texto(q, "ORIGEM") == u"ESTOQUE";
            // A row the supplier does not supply aborts the whole loop with an Erro that names the
            // item; stock items use message 19, other origins message 20.
            if (VerificaFornecido(q, Fornecedor_) == -1)
                throw Erro(
                    (estoque ? TraduzMensagem(kNome,
                                              QStringLiteral("O item abaixo não é fornecido pelo "
                                                             "fornecedor selecionado."),
                                              19)
                             : TraduzMensagem(kNome,
                                              QStringLiteral("A etapa abaixo  não é fornecida "
                                                             "pelo fornecedor selecionado."),
                                              20)) +
                    Texto(q, "CODIGO") + QStringLiteral(" - ") + Texto(q, "DESCRICAO"));
            // The IPI comes from the item and supplier for each row; the ICMS rate comes from
            // V_ACHA_ICMS with the supplier's state as origin and the company's state as
            // destination.
            auto ipi = Procedimento("C_BUSCAIPIULTCOMPRA");
            ipi->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaLogada->CodEmpresa);
            ipi->paramByName(QStringLiteral("XCODIE")).setAsString(Texto(q, "CODIGO"));
            ipi->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(Inteiro(q, "CODFAMILIA"));
            ipi->paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(Fornecedor_);
            ipi->execProc();
            auto icms = Procedimento("V_ACHA_ICMS");
            icms->paramByName(QStringLiteral("XORIGEM1")).setAsString(estado);
            icms->paramByName(QStringLiteral("XDESTINO1"))
                .setAsString(kovrel::host::readHostText(EmpresaLogada->Estado));
            icms->execProc();
            auto gera = Procedimento("C_GERAOC_APARTIRPROGCOMPRAS");
            const auto par = [&](const char* nome) -> kovrel::db::Param& {
                return gera->paramByName(QString::fromLatin1(nome));
            };
            par("XCODEMPRESA").setAsInteger(EmpresaLogada->CodEmpresa);
            par("XCODUSUARIO").setAsInteger(UsuarioLogado->CodUsuario);
            par("XCODFAMILIA").setAsInteger(Inteiro(q, "CODFAMILIA"));
            par("XCODIGO").setAsString(Texto(q, "CODIGO"));
            par("XDESCRICAO").setAsString(Texto(q, "DESCRICAO"));
            par("XQTDADE").setAsFloat(Numero(q, "QTDADE"));
            // Received and invoiced quantities start at 0, the delivery date is today at midnight,
            // and the cost centre code and label come from the dialog above.
            par("XQTDADERECEBIDA").setAsFloat(0);
            par("XQTDADEFATURADA").setAsFloat(0);
            par("XPRECO").setAsFloat(Numero(q, "PRECO"));
            par("XORIGEMPROGCOMPRAS").setAsString(QStringLiteral("1"));
            par("XIPI").setAsFloat(ipi->paramByName(QStringLiteral("XIPI")).asFloat());
            par("XICMS").setAsFloat(icms->paramByName(QStringLiteral("XRESULTADO")).asFloat());
            par("XORIGEM").setAsString(estoque ? QStringLiteral("ITEM") : QStringLiteral("SERV"));
            par("XPRAZOENTREGA").setAsDateTime(QDate::currentDate().startOfDay());
            par("XCODCCPROJETOS").setAsInteger(CodCCProjeto_);
            par("XCODUSADOCCPROJETOS").setAsString(lCCProjeto->text());
            gera->execProc();
        });
        // The transaction is confirmed before the editor opens.
        t.Confirma();
        // The marks stay on the list while the editor is open: its save
        // reads them.
        progcompras::AbreOrdemCompraGerada(Fornecedor_, CodCCProjeto_, lCCProjeto->text(), [this] {
            QList<kovrel::purchasing::ProgramacaoMarcada> marcadas;
            Query& lista = *ProgramacaoDeCompras;
            ParaCadaMarcada([&] {
                marcadas.append({Texto(lista, "ORIGEM"), Texto(lista, "CODPROG"),
                                 Texto(lista, "CODIGO"), int(Inteiro(lista, "CODFAMILIA"))});
            });
            return marcadas;
        });
        // The marks are cleared and the list reloaded only after AbreOrdemCompraGerada returns.
        dbgProgCompras->clearMarks();
        Reabre(false);
    } catch (const Erro& e) {
        TrataFalha(e, true);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, false);
    }
}

// "Gerar Consulta de &Preços...": the marked stock items join the user's
// price consultation; those already in it are listed.
void TfProgCompras::miGerarConsultaDePrecosClick() {
    Query& q = *ProgramacaoDeCompras;
    try {
        ExigeEscrita(kItemMenuConsultaPrecos, 2);
        TransacaoLista t;
        // With AcumulaConsultaPrecos at 0, three procedures run for the user before anything is
        // added; any other value lets the new items add to what is already there.
        if (ConfigSistema->AcumulaConsultaPrecos == 0)
            for (const char* nome : {"C_APAGA_TEMP_ITENSCOTAR", "C_APAGA_TEMP_ITENSCOTARFORNEC",
                                     "C_APAGA_OBSCONSULTAPRECO"}) {
                auto sp = Procedimento(nome);
                sp->paramByName(QStringLiteral("XCODUSUARIO"))
                    .setAsInteger(UsuarioLogado->CodUsuario);
                sp->execProc();
            }
        // The configured initial value is read once and passed to every row as XVALORCONFIG.
        const QString inicial = kovrel::host::readHostText(ConfigSistema->ConsultaPrecoInicial);
        // The buffer is shared through a reference; it is cleared before the loop and again after
        // the dialog, so no text carries over between runs.
        QString& duplicados = progcompras::BufferDuplicados();
        duplicados.clear();
        ParaCadaMarcada([&] {
            // Rows of any origin other than ESTOQUE are skipped without a message, so they are
            // neither checked nor added.
            if (Texto(q, "ORIGEM") != u"ESTOQUE")
                return;
            // Only QTDADE is compared with what the list read; ATENDIDAPOR is not checked here.
            ConfereLinhaLida(q, {QStringLiteral("QTDADE")});
            auto sp = Procedimento("C_GERACONSPRECO_PROGCOMPRAS");
            sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
            sp->paramByName(QStringLiteral("XQTDADE")).setAsFloat(Numero(q, "QTDADE"));
            sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(Inteiro(q, "CODFAMILIA"));
            sp->paramByName(QStringLiteral("XCODIE")).setAsString(Texto(q, "CODIGO"));
            sp->paramByName(QStringLiteral("XVALORCONFIG")).setAsString(inicial);
            sp->execProc();
            // XEXISTE is kept in UltimoExiste; a value of 1 adds code, description and quantity to
            // the duplicates text as one line.
            progcompras::UltimoExiste() =
                static_cast<int>(sp->paramByName(QStringLiteral("XEXISTE")).asInteger());
            if (progcompras::UltimoExiste() == 1)
                duplicados += progcompras::LinhaDuplicado(Texto(q, "CODIGO"), Texto(q, "DESCRICAO"),
                                                          Numero(q, "QTDADE")) +
                              QLatin1Char('\n');
        });
        // The duplicates dialog opens after the confirm and only when at least one row was
        // reported.
        t.Confirma();
        if (!duplicados.isEmpty())
            progcompras::DialogoItensDuplicados(duplicados);
        duplicados.clear();
        // The consultation opens before the marks are cleared.
        AbreConsultaPrecos();
        dbgProgCompras->clearMarks();
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, false);
    }
}
