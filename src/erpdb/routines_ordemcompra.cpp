// The purchase-order editor's routines: finding an order, its edit lock,
// its deletion, the user's temporary instalments and delivery details,
// the undo of provisional payables, and the user and person look-ups.
#include "erpdb/bloqueios.h"
#include "erpdb/parametrosrotina.h"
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

// Another running session holds the order under its edit lock.
bool emEdicaoPorOutra(db::Connection& c, qint64 empresa, qint64 codOC) {
    return chavesDeOutrasSessoes(c, kTabelaOC).contains(chaveOC(empresa, codOC));
}

// C_EXCLUIOC(XCODUSUARIO, XCODOC, XCODEMPRESA, XCODCCPROJETOS,
// XCODCCCONTAS; out XDELETADO, XRESULTADO). Refused, with nothing
// changed: XDELETADO 1 when a line of the order was received or invoiced
// in part or whole; else XRESULTADO 1 when the finance side already
// settled part of an instalment, or while another running session holds
// the order under its edit lock. Otherwise the order goes with its lines,
// instalments, provisional payables, delivery details, quotation
// attendances, saved apportionment, receipt inspection, follow-up diary
// and locks, and the requirements it attended are free again (XDELETADO
// 0, XRESULTADO 0); the action log stays. The cost-centre and user
// parameters are the caller's context; the order's own rows decide.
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
    if (emEdicaoPorOutra(c, empresa, codOC) ||
        conta("select count(*) from CONDESPOC where CODEMPRESA = :e and CODOC = :oc "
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
              "delete from INSPECAOOC where CODEMPRESA = :e and CODOC = :oc",
              "delete from OC_FOLLOWUP where CODEMPRESA = :e and CODOC = :oc",
              "update PROGRAMACAOCOMPRAS set ATENDIDAPOR = null where CODEMPRESA = :e and "
              "ATENDIDAPOR = :oc",
              "update PROGCOMPRASSERVICO set ATENDIDAPOR = null where CODEMPRESA = :e and "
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

// The user's temporary rows of one order go.
void apagaDaOrdem(db::Connection& c, const char* temporaria, qint64 usuario, qint64 empresa,
                  qint64 codOC) {
    Sql(c, QStringLiteral("delete from %1 where CODUSUARIO = :u and CODEMPRESA = :e and "
                          "CODOC = :oc")
               .arg(QString::fromLatin1(temporaria)))
        .bind("u", usuario)
        .bind("e", empresa)
        .bind("oc", codOC)
        .exec();
}

// The user's temporary rows of one order become a copy of the order's
// stored rows (the named columns besides user, company and order). The
// table names are this file's own.
void copiaDaOrdem(db::Connection& c, const char* temporaria, const char* guardada,
                  const char* colunas, qint64 usuario, qint64 empresa, qint64 codOC) {
    apagaDaOrdem(c, temporaria, usuario, empresa, codOC);
    Sql(c, QStringLiteral("insert into %1 (CODUSUARIO, CODEMPRESA, CODOC, %3) select :u, "
                          "CODEMPRESA, CODOC, %3 from %2 where CODEMPRESA = :e and CODOC = :oc")
               .arg(QString::fromLatin1(temporaria), QString::fromLatin1(guardada),
                    QString::fromLatin1(colunas)))
        .bind("u", usuario)
        .bind("e", empresa)
        .bind("oc", codOC)
        .exec();
}

// C_ARMAZENATEMPCONDESPOC(XCODUSUARIO, XCODEMPRESA as text, XCODOC): the
// order's stored instalments become the user's temporary instalments of
// that order (replacing what the user had for it). The temporary rows are
// this session's own (see routines_condicaoespecial.cpp): another window
// changing the same order keeps its unsaved instalments.
void armazenaTempCondEsp(db::Connection& c, db::Params& p) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asString().toLongLong();
    const qint64 codOC = inteiro(p, "XCODOC");
    naTransacao(c, [&] {
        copiaDaOrdem(c, "TEMP_CONDESPOC", "CONDESPOC", "VENCIMENTO, VALOR, OBS",
                     inteiro(p, "XCODUSUARIO"), empresa, codOC);
        return 0;
    });
}

// C_LIMPATEMPCONDESPOC(XCODUSUARIO, XCODEMPRESA): the temporary
// instalments of the user in the company go; only this session's, so
// another window's order being typed, new or changed, keeps them.
void limpaTempCondEsp(db::Connection& c, db::Params& p) {
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from TEMP_CONDESPOC where CODUSUARIO = :u and "
                              "CODEMPRESA = :e"))
            .bind("u", inteiro(p, "XCODUSUARIO"))
            .bind("e", inteiro(p, "XCODEMPRESA"))
            .exec();
        return 0;
    });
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
        apagaDaOrdem(c, "TEMP_CONDESPOC", usuario, empresa, destino);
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

// The delivery details, temporary and stored, of both kinds of line.
const char* const kDetalhes[][3] = {
    {"TEMP_DETALHESITENSOC", "DETALHESITENSOC",
     "CODIE, CODFAMILIA, CODEVENTO, PRAZO, DESCRICAOEVENTO, QTDADE"},
    {"TEMP_DETALHESITENSOCSERVICO", "DETALHESITENSOCSERVICO",
     "CODETAPA, CODEVENTO, PRAZO, DESCRICAOEVENTO, QTDADE"},
};

// C_CARREGATEMPDETALHESOC(XCODUSUARIO, XCODEMPRESA, XCODOC): the order's
// stored delivery details become the user's temporary ones for that
// order, replacing what the user had for it; so the save, which stores the
// temporary details back, keeps what the order already had.
void carregaTempDetalhes(db::Connection& c, db::Params& p) {
    naTransacao(c, [&] {
        for (const auto& [temporaria, guardada, colunas] : kDetalhes)
            copiaDaOrdem(c, temporaria, guardada, colunas, inteiro(p, "XCODUSUARIO"),
                         inteiro(p, "XCODEMPRESA"), inteiro(p, "XCODOC"));
        return 0;
    });
}

// C_LIMPATEMPDETALHESOC(XCODUSUARIO, XCODEMPRESA, XCODOC): the user's
// temporary delivery details of the order go.
void limpaTempDetalhes(db::Connection& c, db::Params& p) {
    naTransacao(c, [&] {
        for (const auto& d : kDetalhes)
            apagaDaOrdem(c, d[0], inteiro(p, "XCODUSUARIO"), inteiro(p, "XCODEMPRESA"),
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
    QList<db::RoutineParam> achaOC = {entrada("XCODEMPRESA", FieldType::Integer),
                                      entrada("XCODOC", FieldType::Integer),
                                      saida("XCODIGO", FieldType::Integer)};
    for (const auto& s : kSaidasOC)
        achaOC << saida(s[0], FieldType::Integer);
    for (const auto& s : kDatasOC)
        achaOC << saida(s[0], FieldType::DateTime);
    for (const auto& s : kTextosOC)
        achaOC << saida(s[0], FieldType::String);
    achaOC << saida("XCODUSADOCCCONTAS", FieldType::String)
           << saida("XCODUSADOCCPROJETOS", FieldType::String);
    add("C_ACHAORDEMCOMPRACODIGO", achaOC, achaOrdemCompraCodigo);

    // The lock routines keep the session marked as running while the
    // connection lives.
    const std::shared_ptr<void> viva = sessaoViva(c);
    const QList<db::RoutineParam> lock = {entrada("XCODEMPRESA", FieldType::Integer),
                                          entrada("XCODIGO", FieldType::String),
                                          saida("XRESULTADO", FieldType::Integer)};
    add("CAD_LOCKORDEMCOMPRA", lock,
        [viva](db::Connection& con, db::Params& p) { lockOrdem(con, p, true); });
    add("CAD_UNLOCKORDEMCOMPRA", lock,
        [viva](db::Connection& con, db::Params& p) { lockOrdem(con, p, false); });

    add("C_EXCLUIOC",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODOC", FieldType::Integer),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODCCPROJETOS", FieldType::Integer),
         entrada("XCODCCCONTAS", FieldType::Integer), saida("XDELETADO", FieldType::Integer),
         saida("XRESULTADO", FieldType::Integer)},
        excluiOC);
    add("C_DESFAZPROGPAGARPROV",
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODOC", FieldType::Integer)},
        desfazProgPagarProv);
    add("C_ARMAZENATEMPCONDESPOC",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODEMPRESA", FieldType::String),
         entrada("XCODOC", FieldType::Integer)},
        armazenaTempCondEsp);
    add("C_LIMPATEMPCONDESPOC",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODEMPRESA", FieldType::Integer)},
        limpaTempCondEsp);
    add("C_TRANSFERETEMPCONDESPOC",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODOCORIGEM", FieldType::Integer), entrada("XCODOCDESTINO", FieldType::Integer)},
        transfereTempCondEsp);
    const QList<db::RoutineParam> detalhes = {entrada("XCODUSUARIO", FieldType::Integer),
                                              entrada("XCODEMPRESA", FieldType::Integer),
                                              entrada("XCODOC", FieldType::Integer)};
    add("C_CARREGATEMPDETALHESOC", detalhes, carregaTempDetalhes);
    add("C_LIMPATEMPDETALHESOC", detalhes, limpaTempDetalhes);
    add("CAD_ACHAUSUARIOCODIGO",
        {entrada("XCODUSUARIO", FieldType::Integer), saida("XUSERNAME", FieldType::String)},
        achaUsuarioCodigo);
    add("CAD_ACHAUSUARIONOME",
        {entrada("XUSERNAME", FieldType::String), saida("XCODUSUARIO", FieldType::Integer)},
        achaUsuarioNome);
    add("V_ACHACGC_CPF_PESSOA",
        {entrada("XCODPESSOA", FieldType::Integer), saida("XNOME", FieldType::String),
         saida("XCGC_CPF", FieldType::String)},
        achaCgcCpfPessoa);
}

const RoutineSet ordemCompra{"ordemcompra", install};

} // namespace

} // namespace kovrel::erpdb
