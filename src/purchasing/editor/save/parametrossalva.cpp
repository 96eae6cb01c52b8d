/*
 * Turns the order object and the line table's current row into the parameters of the header and
 * line procedures. Every value goes through define, which clears the parameter for a null QVariant
 * instead of setting it. Optional codes, contacts and dates therefore reach the database as nulls.
 * Codes of 0 and contacts of -1 become null, and date texts pass through DataDoTexto.
 */
#include "purchasing/editor/save/parametrossalva.h"

#include "db/dataset.h"
#include "db/storedproc.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/editor/save/verificacoes.h"
#include "purchasing/lines/precoslinha.h"
#include "text/format.h"

namespace kovrel::purchasing {

namespace {

// A code parameter: empty when 0.
QVariant codigo(std::int32_t valor) {
    return valor == 0 ? QVariant() : QVariant(qint64(valor));
}
// A contact parameter: empty when -1.
QVariant contato(std::int32_t valor) {
    return valor == -1 ? QVariant() : QVariant(qint64(valor));
}
QString texto(const char* valor) {
    return host::readHostText(valor);
}

void define(db::StoredProc& p, const char* nome, const QVariant& valor) {
    // A null value clears the parameter; anything else, including 0 or an empty string, is set as
    // given.
    db::Param& param = p.paramByName(QString::fromLatin1(nome));
    if (valor.isNull())
        param.clear();
    else
        param.setValue(valor);
}

} // namespace

QVariant DataDoTexto(const QString& Texto) {
    // Texts that SemData rejects give null; any other is parsed and sent as midnight of that day.
    if (SemData(Texto))
        return {};
    return QVariant(text::strToDate(Texto).startOfDay());
}

void PreencheCabecalho(db::StoredProc& p, const TOrdemCompra& o, const OpcoesCabecalho& op) {
    define(p, "XCODUSUARIO", qint64(op.CodUsuario));
    define(p, "XCODEMPRESA", QString::number(op.CodEmpresa));
    define(p, "XCODOC", op.NumeroOC);
    define(p, "XGERARFINANCEIRO",
           op.NaoGerarFinanceiro ? QStringLiteral("N") : QStringLiteral("S"));
    define(p, "XCODTRANSPORTADORA", codigo(o.CodTransportadora));
    define(p, "XCODFORNECEDOR", codigo(o.CodFornecedor));
    // The requester is sent even when 0, unlike the other user codes.
    define(p, "XCODUSUARIOSOLICITANTE", qint64(o.CodUsuarioSolicitante));
    define(p, "XCODUSUARIOCOMPRADOR", codigo(o.CodUsuarioComprador));
    define(p, "XCODUSUARIOAUTORIZADOR", op.Copiando ? QVariant() : codigo(o.CodUsuarioAutorizador));
    define(p, "XCODCCPROJETOS", codigo(o.CodCCProjetos));
    define(p, "XCODCCCONTAS", codigo(o.CodCCContas));
    define(p, "XCODMOEDA", codigo(o.CodMoeda));
    // The payment condition goes only for a "Normal" order that generates financial records;
    // otherwise null.
    define(p, "XCODCONDPGTO",
           op.Normal && !op.NaoGerarFinanceiro ? QVariant(qint64(o.CodCondPgto)) : QVariant());
    // Parsed once because it may also fill the initial term below.
    const QVariant prazoFinanceiro = DataDoTexto(texto(o.PrazoFinanceiro));
    define(p, "XDATA", DataDoTexto(texto(o.Data)));
    define(p, "XPRAZOFINANCEIRO", prazoFinanceiro);
    define(p, "XPRAZODESEJADO", DataDoTexto(texto(o.PrazoDesejado)));
    define(p, "XDATAENCAMINHAMENTO", DataDoTexto(texto(o.DataEncaminhamento)));
    define(p, "XDATAAUTORIZACAO", op.Copiando ? QVariant() : DataDoTexto(texto(o.DataAutorizacao)));
    define(p, "XDATACOMPRA", DataDoTexto(texto(o.DataCompra)));
    define(p, "XDATAENTREGACOTACOES", DataDoTexto(texto(o.DataEntregaCotacoes)));
    // Without PrazoInicial the initial-term parameter is not set here.
    if (op.PrazoInicial)
        define(p, "XPRAZOINICIAL", prazoFinanceiro);
    define(p, "XCODCONTATOFORNEC", contato(o.CodContatoFornec));
    define(p, "XCODCONTATOTRANSP", contato(o.CodContatoTransp));
    define(p, "XRESERVA1", texto(o.Reserva1));
    define(p, "XRESERVA2", texto(o.Reserva2));
    define(p, "XRESERVA3", texto(o.Reserva3));
    define(p, "XCONTROLEENCAMINHAMENTO", texto(o.ControleEncaminhamento));
    define(p, "XTOTAL", op.Total);
    // A status of 0 or less goes as null.
    define(p, "XCODSTATUS", o.CodStatus > 0 ? QVariant(qint64(o.CodStatus)) : QVariant());
}

void PreencheLinha(db::StoredProc& p, const db::Dataset& l, const OpcoesLinha& op) {
    const auto campo = [&l](const char* nome) { return l.fieldByName(QString::fromLatin1(nome)); };
    // A null field stays null, so an empty cost centre is cleared rather than sent as 0.
    const auto valor = [&campo](const char* nome) {
        db::Field* f = campo(nome);
        return f->isNull() ? QVariant() : f->value();
    };
    define(p, "XCODUSUARIO", qint64(op.CodUsuario));
    define(p, "XCODEMPRESA", qint64(op.CodEmpresa));
    define(p, "XCODOC", qint64(op.CodOC));
    define(p, "XCODFAMILIA", campo("CODFAMILIA")->asInteger());
    define(p, "XCODIE", campo("CODIGO")->asString());
    define(p, "XCODCCPROJETOS", valor("CODCCPROJETOS"));
    define(p, "XQTDADE", campo("QTDADE")->asFloat());
    define(p, "XQTDADERECEBIDA", campo("QTDADERECEBIDA")->asFloat());
    define(p, "XQTDADEFATURADA", campo("QTDADEFATURADA")->asFloat());
    define(p, "XORIGEM", campo("ORIGEM")->asString());
    // The price as the configured decimals show it.
    define(p, "XPRECO", arredondaPreco(campo("PRECO")->asFloat(), op.CasasDecimaisPreco));
    define(p, "XIPI", campo("IPI")->asFloat());
    define(p, "XICMS", campo("ICMS")->asFloat());
    // An empty delivery-date text goes as null; otherwise the field's date-time.
    define(p, "XPRAZOENTREGA",
           campo("PRAZOENTREGA")->asString().isEmpty()
               ? QVariant()
               : QVariant(campo("PRAZOENTREGA")->asDateTime()));
    define(p, "XORIGEMPROGCOMPRAS", op.OrigemProgCompras);
    define(p, "XOBS", campo("OBS")->asString());
    define(p, "XICMSST", campo("ICMSST")->asFloat());
    define(p, "XBCICMSST", campo("BCICMSST")->asFloat());
    define(p, "XDESCONTO", campo("DESCONTO")->asFloat());
}

} // namespace kovrel::purchasing
