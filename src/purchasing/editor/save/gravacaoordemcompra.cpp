/*
 * Writes a purchase order through the ERP's stored procedures in the fixed sequence that grava
 * runs. The header step comes first among the writes because it gives a new order its number.
 * Every later step reads that number from o.NumeroOC or o.Ordem->CodOC. A procedure's XRESULTADO
 * flags a refusal, and recusa turns it into an Erro that unwinds the whole save. GravaOrdemCompra
 * then puts back the number the order had before and rethrows. AtualizaValoresAntigos is called
 * separately, after the commit, to align the line table with what was stored.
 */
#include "purchasing/editor/save/gravacaoordemcompra.h"

#include "datamodules/dmGeral.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "purchasing/editor/header/totaisoc.h"
#include "purchasing/editor/save/registrossalva.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/precoslinha.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"
#include "services/uErro.h"
#include "services/uTradutor.h"

namespace kovrel::purchasing {

namespace {

using db::StoredProc;

// The database's refusals, by message number.
[[noreturn]] void recusa(const OrdemAGravar& o, const char* texto, int numero) {
    // Being noreturn, a check followed by recusa needs no else; the text is translated under the
    // editor's name held in Pai.
    throw Erro(TraduzMensagem(o.Pai, QString::fromUtf8(texto), numero));
}

void registraLog(int usuario, const QString& acao) {
    // One shared procedure serves every log entry, so each call overwrites the user and action
    // left by the previous one before executing.
    StoredProc& log = *dmGeral->REGISTRA_LOG;
    log.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario);
    log.paramByName(QStringLiteral("XACAO")).setAsString(acao);
    log.execProc();
}

qint64 resultado(StoredProc& p) {
    // The status output: 1 is a refusal for the header, special condition and line procedures, 2
    // for C_CONFIRMAOC.
    return p.paramByName(QStringLiteral("XRESULTADO")).asInteger();
}

QString campo(const db::Dataset& d, const char* nome) {
    // Fields read through here come back as text, so codes and families are compared as strings,
    // e.g. family 7 against "7".
    return d.fieldByName(QString::fromLatin1(nome))->asString();
}

// The line table has a line of that code and family (compared as text).
bool temLinha(db::Table& linhas, const LinhaRetirada& r) {
    // Walks from the first row, stops at the first match and returns to the bookmark, so the
    // caller's current row is unchanged.
    const db::Bookmark volta = linhas.bookmark();
    bool achou = false;
    for (linhas.first(); !linhas.eof() && !achou; linhas.next())
        achou = campo(linhas, "CODIGO") == r.Codigo &&
                campo(linhas, "CODFAMILIA") == QString::number(r.CodFamilia);
    linhas.gotoBookmark(volta);
    return achou;
}

// AtualizaProgramacoesDoItem: the requirements the removed line attended
// are attended by no order again.
void atualizaProgramacoesDoItem(const OrdemAGravar& o, const LinhaRetirada& r) {
    // Lists the requirements this order attends for the removed line's code, family and company;
    // each is cleared one by one below.
    db::Query lista;
    lista.setDatabaseName(QStringLiteral("vedezu"));
    lista.setSql(QStringLiteral(
        "select CodProg from ProgramacaoCompras where AtendidaPor = :xCodOC and CodIE = :xCodIE "
        "and CodFamilia = :xCodFamilia and CodEmpresa = :xCodEmpresa"));
    lista.paramByName(QStringLiteral("xCodOC")).setAsInteger(o.Ordem->CodOC);
    lista.paramByName(QStringLiteral("xCodIE")).setAsString(r.Codigo);
    lista.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(r.CodFamilia);
    lista.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(r.CodEmpresa);
    lista.open();
    db::ClosesOnExit fecha(lista);
    const auto limpa = procedimentoERP("C_LIMPA_ATENDIDAPOR_PRGCOMPRAS");
    for (; !lista.eof(); lista.next()) {
        limpa->paramByName(QStringLiteral("XCODPROG"))
            .setAsInteger(lista.fieldByName(QStringLiteral("CODPROG"))->asInteger());
        // A removed "ITEM" line clears its requirement as "ESTOQUE"; any other origin as
        // "SERVICO".
        limpa->paramByName(QStringLiteral("XORIGEM"))
            .setAsString(r.Origem == u"ITEM" ? QStringLiteral("ESTOQUE")
                                             : QStringLiteral("SERVICO"));
        limpa->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(o.Cabecalho.CodUsuario);
        limpa->execProc();
    }
}

QString descricaoCondicao(int codigo) {
    // The condition's description, used only to word the log entry of a changed condition.
    const auto busca = procedimentoERP("BUSCACONDPGTO");
    busca->paramByName(QStringLiteral("XCODCONDPGTO")).setAsInteger(codigo);
    busca->execProc();
    return busca->paramByName(QStringLiteral("XDESCRICAO")).asString();
}

// The header through C_INCLUIORDEMCOMPRA or C_ALTERAOC; a new order takes
// its number.
void gravaCabecalho(OrdemAGravar& o) {
    // Mode "A" alters the stored order; every other mode inserts a new one.
    const bool alteracao = o.Modo == u"A";
    const auto cabecalho = procedimentoERP(alteracao ? "C_ALTERAOC" : "C_INCLUIORDEMCOMPRA");
    // The header carries the number the order has now: the stored one in mode "A", the value held
    // before insertion otherwise.
    o.Cabecalho.NumeroOC = o.NumeroOC;
    // PrazoInicial makes PreencheCabecalho also send the financial term as the initial term; modes
    // "A" and "C" leave that parameter untouched.
    o.Cabecalho.PrazoInicial = o.Modo == u"I" || o.Modo == u"G";
    PreencheCabecalho(*cabecalho, *o.Ordem, o.Cabecalho);
    cabecalho->execProc();
    if (resultado(*cabecalho) == 1)
        recusa(o, "Esta ordem de compra já foi cadastrada no sistema.", 64);
    if (!alteracao) {
        // The new number returns in XCODIGO and is kept both as text and in the order object, e.g.
        // 1523 becomes NumeroOC "1523" and CodOC 1523, because later steps read one or the other.
        const qint64 numero = cabecalho->paramByName(QStringLiteral("XCODIGO")).asInteger();
        o.NumeroOC = QString::number(numero);
        o.Ordem->CodOC = std::int32_t(numero);
    }
}

// A procedure on the order as the editor and the logged user name it.
std::unique_ptr<StoredProc> daOrdem(const OrdemAGravar& o, const char* nome) {
    // The order number goes as the NumeroOC text, so this is only meaningful after gravaCabecalho
    // has numbered a new order.
    auto p = procedimentoERP(nome);
    p->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(o.Cabecalho.CodUsuario);
    p->paramByName(QStringLiteral("XCODEMPRESA"))
        .setAsString(QString::number(o.Cabecalho.CodEmpresa));
    p->paramByName(QStringLiteral("XCODOC")).setAsString(o.NumeroOC);
    return p;
}

void gravaCondicaoEspecial(const OrdemAGravar& o) {
    // The special condition is replaced: stored rows are deleted first (message 65 when pending
    // records block it), then the current ones are inserted (message 66 on a repeated due date).
    const auto exclui = daOrdem(o, "C_EXCLUICONDESPORDEMCOMPRA");
    exclui->execProc();
    if (resultado(*exclui) == 1)
        recusa(o, "Não é possível alterar a condição especial, pois possui registros pendentes.",
               65);
    const auto inclui = daOrdem(o, "C_INCLUICONDESPORDEMCOMPRA");
    inclui->execProc();
    if (resultado(*inclui) == 1)
        recusa(o,
               "Não é possível inserir condições especiais de pagamento com a mesma data de "
               "vencimento.",
               66);
}

void excluiLinhasArmazenadas(const OrdemAGravar& o) {
    // Every line stored when the order was loaded is deleted, so lines removed in the editor
    // disappear and the kept ones can be inserted again without clashing.
    db::Dataset& armazenadas = *o.LinhasArmazenadas;
    const auto exclui = procedimentoERP("C_EXCLUIITEMSERVICOOC");
    for (armazenadas.first(); !armazenadas.eof(); armazenadas.next()) {
        exclui->paramByName(QStringLiteral("XCODEMPRESA"))
            .setAsString(QString::number(o.Cabecalho.CodEmpresa));
        exclui->paramByName(QStringLiteral("XCODOC")).setAsInteger(o.Ordem->CodOC);
        exclui->paramByName(QStringLiteral("XCODIGO")).setAsString(campo(armazenadas, "CODIGO"));
        exclui->paramByName(QStringLiteral("XCODFAMILIA"))
            .setAsInteger(armazenadas.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
        exclui->paramByName(QStringLiteral("XORIGEM")).setAsString(campo(armazenadas, "ORIGEM"));
        exclui->execProc();
        if (resultado(*exclui) == 1)
            recusa(o, "Erro ao excluir item.", 68);
    }
}

double coeficiente(const OrdemAGravar& o, const db::Dataset& l) {
    // The conversion coefficient of the line's item for this supplier and company.
    const auto verifica = procedimentoERP("C_VERIFICACOEFICIENTE");
    verifica->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(o.Cabecalho.CodEmpresa);
    verifica->paramByName(QStringLiteral("XCODFAMILIA"))
        .setAsInteger(l.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
    verifica->paramByName(QStringLiteral("XCODIE")).setAsString(campo(l, "CODIGO"));
    verifica->paramByName(QStringLiteral("XCODFORNECEDOR")).setAsInteger(o.Ordem->CodFornecedor);
    verifica->execProc();
    return verifica->paramByName(QStringLiteral("XCOEFICIENTE")).asFloat();
}

// The quotation quantity the line attends, in the supplier's units times
// the coefficient.
void registraCotacao(const OrdemAGravar& o, const db::Dataset& l, qint64 empresa, qint64 cotacao,
                     double coef) {
    TdmConsultaCotacao& dm = *ConsultaCotacao();
    // Items and services use different procedures; a service's CODFAMILIA travels as xCodEtapa.
    const bool item = campo(l, "ORIGEM") == u"ITEM";
    StoredProc& p = item ? *dm.C_CRUD_ITEMOC_COTACAO : *dm.C_CRUD_SERVICOOC_COTACAO;
    p.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
    p.paramByName(QStringLiteral("xCodCotacao")).setAsInteger(cotacao);
    p.paramByName(QStringLiteral("xCodOC")).setAsInteger(o.Ordem->CodOC);
    const qint64 familia = l.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger();
    if (item) {
        p.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(familia);
        p.paramByName(QStringLiteral("xCodIE")).setAsString(campo(l, "CODIGO"));
    } else {
        p.paramByName(QStringLiteral("xCodEtapa")).setAsInteger(familia);
        p.paramByName(QStringLiteral("xCodigo")).setAsString(campo(l, "CODIGO"));
    }
    // E.g. a line of 10 with coefficient 12 records 120 as attended; xOperacao "I" inserts the
    // record.
    p.paramByName(QStringLiteral("xQtdadeAtendida"))
        .setAsFloat(l.fieldByName(QStringLiteral("QTDADE"))->asFloat() * coef);
    p.paramByName(QStringLiteral("xOperacao")).setAsString(QStringLiteral("I"));
    p.execProc();
}

// The supplier's IPI rate of the line's item takes the line's.
void atualizaIpi(const OrdemAGravar& o, const db::Dataset& l) {
    // Runs for every line of an altered order, whatever its origin; when no supplier row matches,
    // the update changes nothing.
    db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(QStringLiteral("UPDATE fornecedorIE SET ipi =:IPI WHERE codie =:ie AND codfamilia "
                            "=:familia AND codempresa =:empresa AND codpessoa =:fornecedor "));
    q.paramByName(QStringLiteral("IPI"))
        .setAsFloat(l.fieldByName(QStringLiteral("IPI"))->asFloat());
    q.paramByName(QStringLiteral("ie")).setAsString(campo(l, "CODIGO"));
    q.paramByName(QStringLiteral("familia"))
        .setAsInteger(l.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
    q.paramByName(QStringLiteral("empresa")).setAsInteger(o.Cabecalho.CodEmpresa);
    q.paramByName(QStringLiteral("fornecedor")).setAsInteger(o.Ordem->CodFornecedor);
    q.execSQL();
}

void gravaLinhas(const OrdemAGravar& o) {
    const bool alteracao = o.Modo == u"A";
    if (alteracao)
        excluiLinhasArmazenadas(o);
    db::Table& linhas = *o.Linhas;
    // Controls stay disabled while the walk moves the current row; the guard below re-enables them
    // on every exit, including when recusa throws.
    linhas.disableControls();
    struct Reativa {
        db::Table& t;
        ~Reativa() { t.enableControls(); }
    } reativa{linhas};
    // One insert procedure serves all lines; PreencheLinha sets or clears each parameter anew per
    // row.
    const auto inclui = procedimentoERP("C_INCLUIITEMSERVICOOC");
    OpcoesLinha opcoes{
        o.Cabecalho.CodUsuario, o.Cabecalho.CodEmpresa, o.Ordem->CodOC, {}, o.CasasDecimaisPreco};
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        // Asked per row because the callback reads the current row; "0" when the editor gives
        // none.
        opcoes.OrigemProgCompras =
            o.OrigemProgCompras ? o.OrigemProgCompras() : QStringLiteral("0");
        PreencheLinha(*inclui, linhas, opcoes);
        inclui->execProc();
        if (resultado(*inclui) == 1)
            recusa(o, "Este item já foi cadastrado no sistema.", 67);
        const QString codigo = campo(linhas, "CODIGO");
        const double preco = linhas.fieldByName(QStringLiteral("PRECO"))->asFloat();
        const double qtdade = linhas.fieldByName(QStringLiteral("QTDADE"))->asFloat();
        // Changes are measured against the values AtualizaValoresAntigos set after the last
        // commit; only cent differences are logged.
        if (alteracao) {
            const double precoAntigo = linhas.fieldByName(QStringLiteral("VALORANTIGO"))->asFloat();
            const double qtdadeAntiga =
                linhas.fieldByName(QStringLiteral("QTDADEANTIGA"))->asFloat();
            if (MudouEmCentavos(precoAntigo, preco))
                registraLog(o.Cabecalho.CodUsuario,
                            LogPrecoItem(o.Ordem->CodOC, codigo, precoAntigo, preco));
            if (MudouEmCentavos(qtdadeAntiga, qtdade))
                registraLog(o.Cabecalho.CodUsuario,
                            LogQtdadeItem(o.Ordem->CodOC, codigo, qtdadeAntiga, qtdade));
        }
        const double coef = coeficiente(o, linhas);
        // An altered line re-records its quotation only when it has one, under the line's own
        // company; in mode "C" every line records against o.CodCotacao under the order's company;
        // modes "I" and "G" record none.
        if (alteracao) {
            if (!linhas.fieldByName(QStringLiteral("CODCOTACAO"))->isNull())
                registraCotacao(
                    o, linhas, linhas.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger(),
                    linhas.fieldByName(QStringLiteral("CODCOTACAO"))->asInteger(), coef);
            atualizaIpi(o, linhas);
        } else if (o.Modo == u"C") {
            registraCotacao(o, linhas, o.Cabecalho.CodEmpresa, o.CodCotacao, coef);
        }
    }
}

void confirma(const OrdemAGravar& o) {
    const auto confirma = procedimentoERP("C_CONFIRMAOC");
    // Cost centres of 0 go as nulls.
    const auto codigo = [](std::int32_t v) { return v == 0 ? QVariant() : QVariant(qint64(v)); };
    confirma->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(o.Cabecalho.CodEmpresa);
    confirma->paramByName(QStringLiteral("XCODMOEDA")).setAsInteger(o.Ordem->CodMoeda);
    confirma->paramByName(QStringLiteral("XCODOC")).setAsInteger(o.NumeroOC.toLongLong());
    confirma->paramByName(QStringLiteral("XCODCCCONTAS")).setValue(codigo(o.Ordem->CodCCContas));
    confirma->paramByName(QStringLiteral("XCODCCPROJETOS"))
        .setValue(codigo(o.Ordem->CodCCProjetos));
    confirma->execProc();
    // Raised when the special condition's values do not add up to the order's total.
    if (resultado(*confirma) == 2)
        recusa(o,
               "Não foi possível confirmar a ordem de compra pois não confere os valores da "
               "condição especial de pagamento com o total da ordem de compra.",
               69);
}

// Mode "G": each marked requirement that a line of the order matches is
// attended by the order.
void atendeProgramacoes(const OrdemAGravar& o) {
    db::Table& linhas = *o.Linhas;
    const auto atualiza = procedimentoERP("C_ATUALIZAPROGRAMACAOCOMPRAS");
    // Each marked requirement is compared with every line: an item matches by code and family, a
    // service by code alone, and each matching line updates the requirement once more.
    for (const ProgramacaoMarcada& prog : o.Programacoes) {
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const bool item = campo(linhas, "ORIGEM") == u"ITEM";
            if (campo(linhas, "CODIGO") != prog.Codigo ||
                (item && campo(linhas, "CODFAMILIA") != QString::number(prog.CodFamilia)))
                continue;
            atualiza->paramByName(QStringLiteral("XORIGEM")).setAsString(prog.Origem);
            atualiza->paramByName(QStringLiteral("XCODPROG")).setAsString(prog.CodProg);
            atualiza->paramByName(QStringLiteral("XATENDIDOPOR")).setAsString(o.NumeroOC);
            atualiza->paramByName(QStringLiteral("XCODUSUARIO"))
                .setAsInteger(o.Cabecalho.CodUsuario);
            atualiza->paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(2);
            atualiza->execProc();
            // The notice appears only when the setting holds exactly "Não"; message 71 for items,
            // 72 for services.
            if (o.AnunciaProgramacaoAtendida == u"Não")
                MensagemParam(o.Pai, AvisoProgramacaoAtendida(prog.CodProg, o.NumeroOC),
                              ui::MsgDlgType::Warning, QStringLiteral("FenkWin"), item ? 71 : 72);
            registraLog(o.Cabecalho.CodUsuario, LogProgramacaoAtendida(prog.CodProg, o.NumeroOC));
        }
    }
}

// Declared ahead so GravaOrdemCompra, outside this namespace, can call it.
void grava(OrdemAGravar& o);

} // namespace

void GravaOrdemCompra(OrdemAGravar& o) {
    // A failed save is rolled back: the order keeps the number it had.
    const QString numero = o.NumeroOC;
    // Both forms are saved because gravaCabecalho overwrites both for a new order.
    const std::int32_t codOC = o.Ordem->CodOC;
    try {
        grava(o);
    } catch (...) {
        o.NumeroOC = numero;
        o.Ordem->CodOC = codOC;
        throw;
    }
}

namespace {

void grava(OrdemAGravar& o) {
    // A removed line frees its requirements only when no line of the same code and family remains,
    // so a line removed and added again keeps them.
    for (const LinhaRetirada& r : o.Retiradas)
        if (!temLinha(*o.Linhas, r))
            atualizaProgramacoesDoItem(o, r);
    // A change of the normal condition of a stored order is logged.
    if (o.Modo == u"A" && o.Ordem->CodCondPgto != o.CodCondPgtoOriginal)
        registraLog(o.Cabecalho.CodUsuario,
                    LogCondicaoPagamento(o.NumeroOC, descricaoCondicao(o.CodCondPgtoOriginal),
                                         descricaoCondicao(o.Ordem->CodCondPgto)));
    // The header's total from the very prices the lines are written with,
    // as the payables and a reopened order count them.
    o.Cabecalho.Total = TotalGravadoOC(*o.Linhas, o.CasasDecimaisPreco);
    // The header goes first because it assigns the number every later step writes under.
    gravaCabecalho(o);
    if (o.GravaObservacao)
        o.GravaObservacao();
    if (o.Especial)
        gravaCondicaoEspecial(o);
    gravaLinhas(o);
    if (!o.Cabecalho.NaoGerarFinanceiro)
        confirma(o);
    // The details procedure runs once lines and confirmation are stored; the editor then reads
    // them back.
    const auto detalhes = daOrdem(o, "F_CARREGA_DETALHESOC");
    detalhes->execProc();
    if (o.CarregaTempDetalhes)
        o.CarregaTempDetalhes();
    // Requirements are marked last, once the number is final.
    if (o.Modo == u"G")
        atendeProgramacoes(o);
}

} // namespace

void AtualizaValoresAntigos(db::Table& Linhas, int CasasDecimaisPreco) {
    // The caller's current row is restored at the end.
    const db::Bookmark volta = Linhas.bookmark();
    Linhas.disableControls();
    const auto valor = [&Linhas](const char* campo) {
        return Linhas.fieldByName(QString::fromLatin1(campo))->asFloat();
    };
    for (Linhas.first(); !Linhas.eof(); Linhas.next()) {
        // Rounded with the same function and decimals PreencheLinha used, so the row holds the
        // stored price.
        const double preco = arredondaPreco(valor("PRECO"), CasasDecimaisPreco);
        const double qtdade = valor("QTDADE");
        Linhas.edit();
        // The line as a reopened order shows it.
        Linhas.setFieldValue(QStringLiteral("PRECO"), preco);
        Linhas.setFieldValue(QStringLiteral("PRECOBRUTO"),
                             precoBrutoGravado(preco, valor("DESCONTO"), qtdade));
        // The baseline is the rounded price, so a price that only lost digits in rounding is not
        // logged as changed next time.
        Linhas.setFieldValue(QStringLiteral("VALORANTIGO"), preco);
        Linhas.setFieldValue(QStringLiteral("QTDADEANTIGA"), qtdade);
        Linhas.post();
    }
    Linhas.gotoBookmark(volta);
    Linhas.enableControls();
}

} // namespace kovrel::purchasing
