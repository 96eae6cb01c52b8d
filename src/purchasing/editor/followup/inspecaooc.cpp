/*
 * Reads and writes a purchase order's receipt inspection. CarregaInspecaoOC fills a TInspecaoOC
 * from one row of InspecaoOC joined twice to Usuario, once for each confirming user.
 * GravaInspecaoOC copies every field of the struct into the procedure's parameters and runs it.
 * The field names read on load are the select's column aliases, and the procedure's parameters
 * mirror those columns.
 */
#include "purchasing/editor/followup/inspecaooc.h"

#include "db/query.h"
#include "db/storedproc.h"

using kovrel::db::Query;

QString SQLInspecaoOC() {
    return QStringLiteral(
        "select i.NF, ud.USERNAME as UsuarioDisposicao, ur.USERNAME as UsuarioRecebimento,\n"
        "       nvl(i.STATUS_INSPECAO, -1) as STATUS_INSPECAO,\n"
        "       nvl(i.STATUS_QTDADE, -1) as STATUS_QTDADE,\n"
        "       nvl(i.STATUS_PRAZO, -1) as STATUS_PRAZO,\n"
        "       nvl(i.STATUS_PRECO, -1) as STATUS_PRECO,\n"
        "       i.COD_INSPECAO, i.COD_QTDADE, i.COD_PRAZO, i.COD_PRECO, i.OBS, i.OBS2,\n"
        "       i.CODUSUARIOAUTORIZADOR, i.DATA1 as DATARECEBIMENTO,\n"
        "       nvl(i.DISPOSICAO, -1) as DISPOSICAO, nvl(i.EMITIR, -1) as EMITIR,\n"
        "       i.RESPONSAVEL, i.DATA2 as DATADISPOSICAO, i.CODEMPRESA, i.RNCR\n"
        "  from InspecaoOC i, Usuario ur, Usuario ud\n"
        " where i.CODOC = :xCodOC\n"
        "   and i.CODEMPRESA = :xCodEmpresa\n"
        "   and i.CODUSUARIOAUTORIZADOR = ur.CODUSUARIO (+)\n"
        "   and i.RESPONSAVEL = ud.CODUSUARIO (+)");
}

TInspecaoOC CarregaInspecaoOC(Query& Consulta, int CodOC, int CodEmpresa) {
    // Closed first so that the new parameters apply when it reopens. The SQL is set only when the
    // caller left it empty, so a query already holding SQLInspecaoOC is reused as it is.
    Consulta.close();
    if (Consulta.sql().isEmpty())
        Consulta.setSql(SQLInspecaoOC());
    Consulta.paramByName(QStringLiteral("xCodOC")).setAsInteger(CodOC);
    Consulta.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    Consulta.open();
    TInspecaoOC i;
    // With no row, the struct keeps its defaults: indexes -1, user codes 0, invalid dates, empty
    // texts.
    if (Consulta.eof())
        return i;
    auto texto = [&](const char* campo) {
        return Consulta.fieldByName(QString::fromLatin1(campo))->asString();
    };
    auto inteiro = [&](const char* campo) {
        return static_cast<int>(Consulta.fieldByName(QString::fromLatin1(campo))->asInteger());
    };
    auto data = [&](const char* campo) {
        return Consulta.fieldByName(QString::fromLatin1(campo))->asDateTime().date();
    };
    i.NF = texto("NF");
    i.StatusInspecao = inteiro("STATUS_INSPECAO");
    i.StatusQtdade = inteiro("STATUS_QTDADE");
    i.StatusPrazo = inteiro("STATUS_PRAZO");
    i.StatusPreco = inteiro("STATUS_PRECO");
    i.CodInspecao = texto("COD_INSPECAO");
    i.CodQtdade = texto("COD_QTDADE");
    i.CodPrazo = texto("COD_PRAZO");
    i.CodPreco = texto("COD_PRECO");
    i.Obs = texto("OBS");
    i.Obs2 = texto("OBS2");
    i.CodUsuarioRecebimento = inteiro("CODUSUARIOAUTORIZADOR");
    i.UsuarioRecebimento = texto("USUARIORECEBIMENTO");
    i.DataRecebimento = data("DATARECEBIMENTO");
    i.Disposicao = inteiro("DISPOSICAO");
    i.Emitir = inteiro("EMITIR");
    i.CodUsuarioDisposicao = inteiro("RESPONSAVEL");
    i.UsuarioDisposicao = texto("USUARIODISPOSICAO");
    i.DataDisposicao = data("DATADISPOSICAO");
    i.RNCR = texto("RNCR");
    return i;
}

void GravaInspecaoOC(kovrel::db::StoredProc& proc, int Operacao, int CodEmpresa, int CodOC,
                     const TInspecaoOC& I) {
    auto p = [&](const char* nome) -> kovrel::db::Param& {
        return proc.paramByName(QString::fromLatin1(nome));
    };
    auto data = [&](const char* nome, const QDate& d) {
        // An invalid date clears the parameter instead of setting it. For example, an unconfirmed
        // receipt sends XDATA1 cleared.
        if (d.isValid())
            p(nome).setAsDate(d);
        else
            p(nome).clear();
    };
    p("XOPERACAO").setAsInteger(Operacao);
    p("XCODEMPRESA").setAsInteger(CodEmpresa);
    p("XCODOC").setAsInteger(CodOC);
    p("XNF").setAsString(I.NF);
    p("XSTATUS_INSPECAO").setAsInteger(I.StatusInspecao);
    p("XSTATUS_QTDADE").setAsInteger(I.StatusQtdade);
    p("XSTATUS_PRAZO").setAsInteger(I.StatusPrazo);
    p("XSTATUS_PRECO").setAsInteger(I.StatusPreco);
    p("XCOD_INSPECAO").setAsString(I.CodInspecao);
    p("XCOD_QTDADE").setAsString(I.CodQtdade);
    p("XCOD_PRAZO").setAsString(I.CodPrazo);
    p("XCOD_PRECO").setAsString(I.CodPreco);
    p("XOBS").setAsString(I.Obs);
    p("XOBS2").setAsString(I.Obs2);
    // Only the user codes are sent. The names in the struct are not written and come back from
    // Usuario on the next load.
    p("XCODUSUARIOAUTORIZADOR").setAsInteger(I.CodUsuarioRecebimento);
    data("XDATA1", I.DataRecebimento);
    p("XDISPOSICAO").setAsInteger(I.Disposicao);
    p("XRNCR").setAsString(I.RNCR);
    p("XEMITIR").setAsInteger(I.Emitir);
    p("XRESPONSAVEL").setAsInteger(I.CodUsuarioDisposicao);
    data("XDATA2", I.DataDisposicao);
    proc.execProc();
}
