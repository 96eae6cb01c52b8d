/*
 * Carries out the commands of the order's line grid: which menu entries are enabled, deleting a
 * line, marking a line fully received and invoiced, logging those manual settlements, applying a
 * cost-centre choice and clearing a line's temporary details. Each acts on the editor's line table
 * at its current row and on the shared context. The caller owns the lists of manually settled
 * codes and of removed lines, and these functions update them.
 */
#include "purchasing/editor/lines/acoeslinhas.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmGeral.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/itemretiradooc.h"
#include "purchasing/editor/lines/mensagenslinhas.h"
#include "purchasing/editor/lines/novaslinhas.h"
#include "purchasing/lines/comumlinha.h"
#include "services/uFENK.h"

using kovrel::db::Table;

namespace {

QString texto(const Table& t, const char* campo) {
    return t.fieldByName(QString::fromLatin1(campo))->asString();
}
double numero(const Table& t, const char* campo) {
    return t.fieldByName(QString::fromLatin1(campo))->asFloat();
}
bool haLinha(const Table& t) {
    return t.active() && !t.isEmpty();
}
int empresaLogada() {
    return EmpresaAtual() ? EmpresaAtual()->CodEmpresa : 0;
}
int usuarioLogado() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

} // namespace

void LimpaDetalhesDaLinha(const Table& t, const QString& NumeroOC) {
    // The routine runs inside one transaction. Its code goes to XCODIE for a stock line (ORIGEM
    // "ITEM") and to XCODETAPA otherwise, with the other parameter left empty.
    NaTransacao([&] {
        const auto f = kovrel::purchasing::procedimentoERP("F_LIMPA_TEMP_DETALHESOC_ITEM");
        const bool item = texto(t, "ORIGEM") == u"ITEM";
        f->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuarioLogado());
        // A NumeroOC that is not a number gives 0 through QString::toInt.
        f->paramByName(QStringLiteral("XCODOC")).setAsInteger(NumeroOC.toInt());
        f->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresaLogada());
        f->paramByName(QStringLiteral("XCODFAMILIA"))
            .setAsInteger(t.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
        f->paramByName(QStringLiteral("XCODIE")).setAsString(item ? texto(t, "CODIGO") : QString());
        f->paramByName(QStringLiteral("XCODETAPA"))
            .setAsString(item ? QString() : texto(t, "CODIGO"));
        f->execProc();
    });
}

TEstadoMenuItens EstadoMenuItens(const TEditorLinhas& Editor) {
    const Table& t = Editor.Tabela();
    const TContextoLinhas& c = Editor.Contexto();
    TEstadoMenuItens e;
    // Adding lines needs a supplier and a writable grid.
    const bool podeIncluir = c.CodFornecedor() != 0 && !c.GradeSomenteLeitura();
    e.Incluir = e.IncluirServico = e.ObsItem = e.BaixaItem = podeIncluir;
    const bool item = haLinha(t) && texto(t, "ORIGEM") == u"ITEM";
    e.ObsItemVisivel = e.Conciliacao = item;
    // "Not past its end": on a line, however the cursor got there.
    e.Excluir = haLinha(t) && !c.SomenteLeitura() && !c.AlterarHabilitado() &&
                Editor.OrigemProgComprasTravada() == u"0";
    return e;
}

bool ExcluiLinha(TEditorLinhas& Editor, QList<TItemRetiradoDaOC>& Retirados,
                 QStringList& BaixasManuais) {
    Table& t = Editor.Tabela();
    TContextoLinhas& c = Editor.Contexto();
    // The menu's rule again: a read-only user or a locked line deletes
    // nothing, whichever way the command came.
    if (!EstadoMenuItens(Editor).Excluir)
        return false;
    // Any quantity already invoiced or received blocks the delete before the user is even asked.
    if (numero(t, "QTDADEFATURADA") != 0 || numero(t, "QTDADERECEBIDA") != 0) {
        MensagemLinhas(26);
        return false;
    }
    if (!ConfirmaExclusaoLinha())
        return false;
    LimpaDetalhesDaLinha(t, c.NumeroOC());
    // The code is read before deleteRecord moves the cursor off this line.
    const QString codigo = texto(t, "CODIGO");
    // Only an order being altered (mode "A") records the removed line, with its code, family,
    // logged company and origin.
    if (c.Modo() == u"A")
        Retirados.append({codigo, int(t.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
                          empresaLogada(), texto(t, "ORIGEM")});
    BaixasManuais.removeAll(codigo);
    t.deleteRecord();
    c.CalculaTotais();
    return true;
}

bool BaixaLinha(TEditorLinhas& Editor, QStringList& BaixasManuais) {
    Table& t = Editor.Tabela();
    if (Editor.Contexto().GradeSomenteLeitura() || !haLinha(t))
        return false;
    const double qtdade = numero(t, "QTDADE");
    // Runs only while something is left. QTDADE 10 with 10 received and 4 invoiced still goes on
    // and sets both to 10, while 10, 10 and 10 returns false.
    if (!(qtdade > numero(t, "QTDADERECEBIDA") || qtdade > numero(t, "QTDADEFATURADA")))
        return false;
    Editor.Edita();
    t.setFieldValue(QStringLiteral("QTDADERECEBIDA"), qtdade);
    t.setFieldValue(QStringLiteral("QTDADEFATURADA"), qtdade);
    t.post();
    Editor.Contexto().Modificado();
    const QString codigo = texto(t, "CODIGO");
    // Each code is listed once, however often it is settled.
    if (!BaixasManuais.contains(codigo))
        BaixasManuais.append(codigo);
    return true;
}

QString TextoBaixaManual(const QString& NumeroOC, const QString& Codigo) {
    return QStringLiteral("Realizada na ordem de compra ") + NumeroOC +
           QStringLiteral(" a baixa manual do item ") + Codigo + QStringLiteral(".");
}

void GravaBaixasManuais(QStringList& BaixasManuais, const QString& NumeroOC) {
    kovrel::db::StoredProc& log = *dmGeral->REGISTRA_LOG;
    // Writes one log entry per settled code, then empties the list so that a later save does not
    // log them again.
    for (const QString& codigo : std::as_const(BaixasManuais)) {
        log.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuarioLogado());
        log.paramByName(QStringLiteral("XACAO")).setAsString(TextoBaixaManual(NumeroOC, codigo));
        log.execProc();
    }
    BaixasManuais.clear();
}

void AplicaCentroCustosLinha(TEditorLinhas& Editor, const TEscolhaCentroCustos& Escolha) {
    TContextoLinhas& c = Editor.Contexto();
    // Nothing is written on a cancel or when the row cannot be put into edit. A read-only context
    // still takes the new value but leaves the changed flags and the authorisation alone.
    if (Escolha.tipo != TEscolhaCentroCustos::Cancelado && Editor.Edita()) {
        if (!c.SomenteLeitura()) {
            c.MarcaItensAlterados();
            c.RetiraAutorizado();
        }
        const bool centro = Escolha.tipo == TEscolhaCentroCustos::Centro;
        Table& t = Editor.Tabela();
        // A choice other than a centre clears both cost-centre fields.
        t.setFieldValue(QStringLiteral("CODCCPROJETOS"),
                        centro ? QVariant(Escolha.Codigo) : QVariant());
        t.setFieldValue(QStringLiteral("CODUSADOCCPROJETOS"),
                        centro ? UsadoDaLinha(Escolha.CodigoUsado) : QString());
    }
    // Runs whether or not a choice was applied; when the delivery-date column is selected, the
    // authorisation is kept.
    Editor.Edita();
    if (Editor.CampoSelecionado() == u"PRAZOENTREGA")
        c.MantemAutorizado();
}
