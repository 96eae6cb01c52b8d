// The purchase-order editor's routines: finding an order, its edit lock,
// its deletion, the user's temporary instalments and delivery details,
// the undo of provisional payables, and the user and person look-ups.
#include "erpdb/bloqueios.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"
#include "erpdb/transacao.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

db::RoutineParam entra(const char* nome, FieldType tipo = FieldType::Integer) {
    return {QString::fromLatin1(nome), tipo, ParamDirection::Input};
}
db::RoutineParam sai(const char* nome, FieldType tipo = FieldType::String) {
    return {QString::fromLatin1(nome), tipo, ParamDirection::Output};
}

qint64 inteiro(db::Params& p, const char* nome) {
    return p.paramByName(nome).asInteger();
}

const QString kTabelaOC = QStringLiteral("OC");

QString chaveOC(qint64 empresa, qint64 codOC) {
    return QStringLiteral("%1/%2").arg(empresa).arg(codOC);
}

bool existeOC(db::Connection& c, qint64 empresa, qint64 codOC) {
    return Sql(c, QStringLiteral("select count(*) from OC where CODEMPRESA = :e and CODOC = :oc"))
               .bind("e", empresa)
               .bind("oc", codOC)
               .scalar()
               .toLongLong() > 0;
}

// C_ACHAORDEMCOMPRACODIGO(XCODEMPRESA, XCODOC): XCODIGO the order number
// when the company has that order, else 0 (and every other output
// empty); the header's codes, dates, texts and the code used of both cost
// centres. Codes that are not set come back as 0, dates as NULL.
const char* const kSaidasOC[][2] = {
    {"XCODUSUARIOSOLICITANTE", "CODUSUARIOSOLICITANTE"},
    {"XCODUSUARIOCOMPRADOR", "CODUSUARIOCOMPRADOR"},
    {"XCODUSUARIOAUTORIZADOR", "CODUSUARIOAUTORIZADOR"},
    {"XCODTRANSPORTADORA", "CODTRANSPORTADORA"},
    {"XCODFORNECEDOR", "CODFORNECEDOR"},
    {"XCODCONDPGTO", "CODCONDPGTO"},
    {"XCODCCCONTAS", "CODCCCONTAS"},
    {"XCODCCPROJETOS", "CODCCPROJETOS"},
    {"XCODMOEDA", "CODMOEDA"},
    {"XCODCONTATOFORNEC", "CODCONTATOFORNEC"},
    {"XCODCONTATOTRANSP", "CODCONTATOTRANSP"},
    {"XCODSTATUS", "CODSTATUS"},
};
const char* const kDatasOC[][2] = {
    {"XDATA", "DATA"},
    {"XPRAZOFINANCEIRO", "PRAZOFINANCEIRO"},
    {"XPRAZOINICIAL", "PRAZOINICIAL"},
    {"XPRAZODESEJADO", "PRAZODESEJADO"},
    {"XDATAENCAMINHAMENTO", "DATAENCAMINHAMENTO"},
    {"XDATAAUTORIZACAO", "DATAAUTORIZACAO"},
    {"XDATACOMPRA", "DATACOMPRA"},
    {"XDATAENTREGACOTACOES", "DATAENTREGACOTACOES"},
};
const char* const kTextosOC[][2] = {
    {"XCONTROLEENCAMINHAMENTO", "CONTROLEENCAMINHAMENTO"},
    {"XGERARFINANCEIRO", "GERARFINANCEIRO"},
    {"XRESERVA1", "RESERVA1"},
    {"XRESERVA2", "RESERVA2"},
    {"XRESERVA3", "RESERVA3"},
};

void achaOrdemCompraCodigo(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral(
                 "select o.*, cc.CODUSADO as USADOCONTAS, cp.CODUSADO as USADOPROJETOS from OC o "
                 "left join CCCONTAS cc on cc.CODEMPRESA = o.CODEMPRESA and "
                 "cc.CODCCCONTAS = o.CODCCCONTAS "
                 "left join CCPROJETOS cp on cp.CODEMPRESA = o.CODEMPRESA and "
                 "cp.CODCCPROJETOS = o.CODCCPROJETOS "
                 "where o.CODEMPRESA = :e and o.CODOC = :oc"));
    db::Query& q = s.bind("e", inteiro(p, "XCODEMPRESA")).bind("oc", inteiro(p, "XCODOC")).open();
    if (q.eof()) {
        p.paramByName("XCODIGO").setAsInteger(0);
        return;
    }
    p.paramByName("XCODIGO").setAsInteger(q.fieldByName("CODOC")->asInteger());
    for (const auto& [param, coluna] : kSaidasOC)
        p.paramByName(param).setAsInteger(q.fieldByName(coluna)->asInteger());
    for (const auto& [param, coluna] : kDatasOC) {
        const db::Field* f = q.fieldByName(coluna);
        if (f->isNull())
            p.paramByName(param).clear();
        else
            p.paramByName(param).setAsDateTime(f->asDateTime());
    }
    for (const auto& [param, coluna] : kTextosOC)
        p.paramByName(param).setAsString(q.fieldByName(coluna)->asString());
    p.paramByName("XCODUSADOCCCONTAS").setAsString(q.fieldByName("USADOCONTAS")->asString());
    p.paramByName("XCODUSADOCCPROJETOS").setAsString(q.fieldByName("USADOPROJETOS")->asString());
}

// CAD_LOCKORDEMCOMPRA(XCODEMPRESA, XCODIGO; out XRESULTADO): the edit lock
// of the company's order XCODIGO for this session (erpdb/bloqueios.h):
// 1 taken (or already held by this session), -1 held by another running
// session, -2 no such order. CAD_UNLOCKORDEMCOMPRA (same parameters):
// releases this session's lock; XRESULTADO 1 when one was held, else 0.
void lockOrdem(db::Connection& c, db::Params& p, bool toma) {
    const qint64 empresa = inteiro(p, "XCODEMPRESA");
    const qint64 codOC = p.paramByName("XCODIGO").asString().toLongLong();
    db::Param& resultado = p.paramByName("XRESULTADO");
    const QString chave = chaveOC(empresa, codOC);
    if (!toma) {
        resultado.setAsInteger(liberaBloqueio(c, kTabelaOC, chave) ? 1 : 0);
        return;
    }
    if (!existeOC(c, empresa, codOC)) {
        resultado.setAsInteger(-2);
        return;
    }
    resultado.setAsInteger(tomaBloqueio(c, kTabelaOC, chave, 0) ? 1 : -1);
}

// C_EXCLUIOC(XCODUSUARIO, XCODOC, XCODEMPRESA, XCODCCPROJETOS,
// XCODCCCONTAS; out XDELETADO, XRESULTADO). Refused, with nothing
// changed: XDELETADO 1 when a line of the order was received or invoiced
// in part or whole; else XRESULTADO 1 when the finance side already
// settled part of an instalment. Otherwise the order goes with its lines,
// instalments, provisional payables, delivery details, quotation
// attendances, saved apportionment and locks, and the requirements it
// attended are free again (XDELETADO 0, XRESULTADO 0). The cost-centre
// and user parameters are the caller's context; the order's own rows
// decide.
void excluiOC(db::Connection& c, db::Params& p) {
    const qint64 empresa = inteiro(p, "XCODEMPRESA");
    const qint64 codOC = inteiro(p, "XCODOC");
    p.paramByName("XDELETADO").setAsInteger(0);
    p.paramByName("XRESULTADO").setAsInteger(0);
    const auto conta = [&](const char* sql) {
        return Sql(c, QString::fromLatin1(sql))
            .bind("e", empresa)
            .bind("oc", codOC)
            .scalar()
            .toLongLong();
    };
    if (conta("select count(*) from ITENSORDEMCOMPRA2 where CODEMPRESA = :e and CODOC = :oc "
              "and (QTDADERECEBIDA > 0 or QTDADEFATURADA > 0)") > 0) {
        p.paramByName("XDELETADO").setAsInteger(1);
        return;
    }
    if (conta("select count(*) from CONDESPOC where CODEMPRESA = :e and CODOC = :oc "
              "and VALORPAGO > 0") > 0) {
        p.paramByName("XRESULTADO").setAsInteger(1);
        return;
    }
    naTransacao(c, [&] {
        for (const char* sql :
             {"delete from ITENSOC where CODEMPRESA = :e and CODOC = :oc",
              "delete from ITENSOCSERVICO where CODEMPRESA = :e and CODOC = :oc",
              "delete from CONDESPOC where CODEMPRESA = :e and CODOC = :oc",
              "delete from PROGPAGARPROV where CODEMPRESA = :e and CODOC = :oc",
              "delete from DETALHESITENSOC where CODEMPRESA = :e and CODOC = :oc",
              "delete from DETALHESITENSOCSERVICO where CODEMPRESA = :e and CODOC = :oc",
              "delete from ITEMOC_COTACAO where CODEMPRESA = :e and CODOC = :oc",
              "delete from SERVICOOC_COTACAO where CODEMPRESA = :e and CODOC = :oc",
              "delete from RATEIO_DOCUMENTO where CODEMPRESA = :e and TIPO_DOC = 'OC' and "
              "DOC = :oc",
              "update PROGRAMACAODECOMPRAS set ATENDIDAPOR = null where CODEMPRESA = :e and "
              "ATENDIDAPOR = :oc",
              "delete from OC where CODEMPRESA = :e and CODOC = :oc"})
            Sql(c, QString::fromLatin1(sql)).bind("e", empresa).bind("oc", codOC).exec();
        apagaBloqueios(c, kTabelaOC, chaveOC(empresa, codOC));
        return 0;
    });
}

// C_DESFAZPROGPAGARPROV(XCODEMPRESA, XCODOC): the order's provisional
// payables go back to what its stored instalments say (one per stored
// instalment, its due date and value), dropping what an unsaved edit of
// the instalments programmed.
void desfazProgPagarProv(db::Connection& c, db::Params& p) {
    const qint64 empresa = inteiro(p, "XCODEMPRESA");
    const qint64 codOC = inteiro(p, "XCODOC");
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from PROGPAGARPROV where CODEMPRESA = :e and CODOC = :oc"))
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        Sql(c, QStringLiteral("insert into PROGPAGARPROV (CODEMPRESA, CODOC, VENCIMENTO, VALOR) "
                              "select CODEMPRESA, CODOC, VENCIMENTO, VALOR from CONDESPOC "
                              "where CODEMPRESA = :e and CODOC = :oc"))
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        return 0;
    });
}

// C_ARMAZENATEMPCONDESPOC(XCODUSUARIO, XCODEMPRESA as text, XCODOC): the
// order's stored instalments become the user's temporary instalments of
// that order (replacing what the user had for it).
void armazenaTempCondEsp(db::Connection& c, db::Params& p) {
    const qint64 usuario = inteiro(p, "XCODUSUARIO");
    const qint64 empresa = p.paramByName("XCODEMPRESA").asString().toLongLong();
    const qint64 codOC = inteiro(p, "XCODOC");
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from TEMP_CONDESPOC where CODUSUARIO = :u and "
                              "CODEMPRESA = :e and CODOC = :oc"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        Sql(c, QStringLiteral("insert into TEMP_CONDESPOC (CODUSUARIO, CODEMPRESA, CODOC, "
                              "VENCIMENTO, VALOR, OBS) select :u, CODEMPRESA, CODOC, VENCIMENTO, "
                              "VALOR, OBS from CONDESPOC where CODEMPRESA = :e and CODOC = :oc"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        return 0;
    });
}

// C_LIMPATEMPCONDESPOC(XCODUSUARIO, XCODEMPRESA): every temporary
// instalment of the user in the company goes.
void limpaTempCondEsp(db::Connection& c, db::Params& p) {
    Sql(c, QStringLiteral("delete from TEMP_CONDESPOC where CODUSUARIO = :u and CODEMPRESA = :e"))
        .bind("u", inteiro(p, "XCODUSUARIO"))
        .bind("e", inteiro(p, "XCODEMPRESA"))
        .exec();
}

// C_TRANSFERETEMPCONDESPOC(XCODUSUARIO, XCODEMPRESA, XCODOCORIGEM,
// XCODOCDESTINO): the user's temporary instalments of one order number
// move to another (a copy saved as a new order), replacing any the
// destination had.
void transfereTempCondEsp(db::Connection& c, db::Params& p) {
    const qint64 usuario = inteiro(p, "XCODUSUARIO");
    const qint64 empresa = inteiro(p, "XCODEMPRESA");
    const qint64 origem = inteiro(p, "XCODOCORIGEM");
    const qint64 destino = inteiro(p, "XCODOCDESTINO");
    if (origem == destino)
        return;
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from TEMP_CONDESPOC where CODUSUARIO = :u and "
                              "CODEMPRESA = :e and CODOC = :oc"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", destino)
            .exec();
        Sql(c, QStringLiteral("update TEMP_CONDESPOC set CODOC = :destino where CODUSUARIO = :u "
                              "and CODEMPRESA = :e and CODOC = :origem"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("origem", origem)
            .bind("destino", destino)
            .exec();
        return 0;
    });
}

// The user's temporary delivery details of one order, both kinds.
void apagaTempDetalhes(db::Connection& c, qint64 usuario, qint64 empresa, qint64 codOC) {
    for (const char* tabela : {"TEMP_DETALHESITENSOC", "TEMP_DETALHESITENSOCSERVICO"})
        Sql(c, QStringLiteral("delete from %1 where CODUSUARIO = :u and CODEMPRESA = :e and "
                              "CODOC = :oc")
                   .arg(QString::fromLatin1(tabela)))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
}

// C_CARREGATEMPDETALHESOC(XCODUSUARIO, XCODEMPRESA, XCODOC): the order's
// stored delivery details become the user's temporary ones for that
// order, replacing what the user had for it; so the save, which stores the
// temporary details back, keeps what the order already had.
void carregaTempDetalhes(db::Connection& c, db::Params& p) {
    const qint64 usuario = inteiro(p, "XCODUSUARIO");
    const qint64 empresa = inteiro(p, "XCODEMPRESA");
    const qint64 codOC = inteiro(p, "XCODOC");
    naTransacao(c, [&] {
        apagaTempDetalhes(c, usuario, empresa, codOC);
        Sql(c, QStringLiteral("insert into TEMP_DETALHESITENSOC (CODUSUARIO, CODEMPRESA, CODOC, "
                              "CODIE, CODFAMILIA, CODEVENTO, PRAZO, DESCRICAOEVENTO, QTDADE) "
                              "select :u, CODEMPRESA, CODOC, CODIE, CODFAMILIA, CODEVENTO, PRAZO, "
                              "DESCRICAOEVENTO, QTDADE from DETALHESITENSOC "
                              "where CODEMPRESA = :e and CODOC = :oc"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        Sql(c, QStringLiteral("insert into TEMP_DETALHESITENSOCSERVICO (CODUSUARIO, CODEMPRESA, "
                              "CODOC, CODETAPA, CODEVENTO, PRAZO, DESCRICAOEVENTO, QTDADE) "
                              "select :u, CODEMPRESA, CODOC, CODETAPA, CODEVENTO, PRAZO, "
                              "DESCRICAOEVENTO, QTDADE from DETALHESITENSOCSERVICO "
                              "where CODEMPRESA = :e and CODOC = :oc"))
            .bind("u", usuario)
            .bind("e", empresa)
            .bind("oc", codOC)
            .exec();
        return 0;
    });
}

// C_LIMPATEMPDETALHESOC(XCODUSUARIO, XCODEMPRESA, XCODOC): the user's
// temporary delivery details of the order go.
void limpaTempDetalhes(db::Connection& c, db::Params& p) {
    naTransacao(c, [&] {
        apagaTempDetalhes(c, inteiro(p, "XCODUSUARIO"), inteiro(p, "XCODEMPRESA"),
                          inteiro(p, "XCODOC"));
        return 0;
    });
}

// CAD_ACHAUSUARIOCODIGO(XCODUSUARIO; out XUSERNAME): the user's name;
// empty for no such user (an order without authoriser asks for 0).
void achaUsuarioCodigo(db::Connection& c, db::Params& p) {
    p.paramByName("XUSERNAME")
        .setAsString(Sql(c, QStringLiteral("select USERNAME from USUARIO where CODUSUARIO = :u"))
                         .bind("u", inteiro(p, "XCODUSUARIO"))
                         .scalar()
                         .toString());
}

// CAD_ACHAUSUARIONOME(XUSERNAME; out XCODUSUARIO): the code of the user
// with that name, 0 when there is none.
void achaUsuarioNome(db::Connection& c, db::Params& p) {
    p.paramByName("XCODUSUARIO")
        .setAsInteger(Sql(c, QStringLiteral("select CODUSUARIO from USUARIO where USERNAME = :n"))
                          .bind("n", p.paramByName("XUSERNAME").asString())
                          .scalar()
                          .toLongLong());
}

// V_ACHACGC_CPF_PESSOA(XCODPESSOA; out XNOME, XCGC_CPF): the person's
// trade name and its CGC (legal entity) or CPF; empty for no such person.
void achaCgcCpfPessoa(db::Connection& c, db::Params& p) {
    Sql s(c, QStringLiteral("select p.FANTASIA, coalesce(j.CGC, f.CPF) from PESSOA p "
                            "left join PJ j on j.CODPESSOA = p.CODPESSOA "
                            "left join PF f on f.CODPESSOA = p.CODPESSOA "
                            "where p.CODPESSOA = :p"));
    db::Query& q = s.bind("p", inteiro(p, "XCODPESSOA")).open();
    p.paramByName("XNOME").setAsString(q.eof() ? QString() : q.field(0)->asString());
    p.paramByName("XCGC_CPF").setAsString(q.eof() ? QString() : q.field(1)->asString());
}

void install(db::Connection& c) {
    const auto add = [&c](const char* nome, QList<db::RoutineParam> params, db::RoutineBody corpo) {
        c.addRoutine(
            db::Routine::procedure(QString::fromLatin1(nome), std::move(params), std::move(corpo)));
    };
    QList<db::RoutineParam> achaOC = {entra("XCODEMPRESA"), entra("XCODOC"),
                                      sai("XCODIGO", FieldType::Integer)};
    for (const auto& s : kSaidasOC)
        achaOC << sai(s[0], FieldType::Integer);
    for (const auto& s : kDatasOC)
        achaOC << sai(s[0], FieldType::DateTime);
    for (const auto& s : kTextosOC)
        achaOC << sai(s[0]);
    achaOC << sai("XCODUSADOCCCONTAS") << sai("XCODUSADOCCPROJETOS");
    add("C_ACHAORDEMCOMPRACODIGO", achaOC, achaOrdemCompraCodigo);

    // The lock routines keep the session marked as running while the
    // connection lives.
    const std::shared_ptr<void> viva = sessaoViva(c);
    const QList<db::RoutineParam> lock = {entra("XCODEMPRESA"), entra("XCODIGO", FieldType::String),
                                          sai("XRESULTADO", FieldType::Integer)};
    add("CAD_LOCKORDEMCOMPRA", lock,
        [viva](db::Connection& con, db::Params& p) { lockOrdem(con, p, true); });
    add("CAD_UNLOCKORDEMCOMPRA", lock,
        [viva](db::Connection& con, db::Params& p) { lockOrdem(con, p, false); });

    add("C_EXCLUIOC",
        {entra("XCODUSUARIO"), entra("XCODOC"), entra("XCODEMPRESA"), entra("XCODCCPROJETOS"),
         entra("XCODCCCONTAS"), sai("XDELETADO", FieldType::Integer),
         sai("XRESULTADO", FieldType::Integer)},
        excluiOC);
    add("C_DESFAZPROGPAGARPROV", {entra("XCODEMPRESA"), entra("XCODOC")}, desfazProgPagarProv);
    add("C_ARMAZENATEMPCONDESPOC",
        {entra("XCODUSUARIO"), entra("XCODEMPRESA", FieldType::String), entra("XCODOC")},
        armazenaTempCondEsp);
    add("C_LIMPATEMPCONDESPOC", {entra("XCODUSUARIO"), entra("XCODEMPRESA")}, limpaTempCondEsp);
    add("C_TRANSFERETEMPCONDESPOC",
        {entra("XCODUSUARIO"), entra("XCODEMPRESA"), entra("XCODOCORIGEM"), entra("XCODOCDESTINO")},
        transfereTempCondEsp);
    const QList<db::RoutineParam> detalhes = {entra("XCODUSUARIO"), entra("XCODEMPRESA"),
                                              entra("XCODOC")};
    add("C_CARREGATEMPDETALHESOC", detalhes, carregaTempDetalhes);
    add("C_LIMPATEMPDETALHESOC", detalhes, limpaTempDetalhes);
    add("CAD_ACHAUSUARIOCODIGO", {entra("XCODUSUARIO"), sai("XUSERNAME")}, achaUsuarioCodigo);
    add("CAD_ACHAUSUARIONOME",
        {entra("XUSERNAME", FieldType::String), sai("XCODUSUARIO", FieldType::Integer)},
        achaUsuarioNome);
    add("V_ACHACGC_CPF_PESSOA", {entra("XCODPESSOA"), sai("XNOME"), sai("XCGC_CPF")},
        achaCgcCpfPessoa);
}

const RoutineSet ordemCompra{"ordemcompra", install};

} // namespace

} // namespace kovrel::erpdb
