// Routines of the purchase-order save: the header with its number and
// apportionment, the special condition's instalments, the lines, the
// supplier's coefficient, the order's confirmation into payables, the
// delivery details and the requirements an order attends.
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"
#include "erpdb/transacao.h"

#include "db/connection.h"
#include "db/oracle/number.h"
#include "db/routine.h"

#include <cmath>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// An input as the column takes it: NULL when empty (callers pass empty
// for "none"), else converted to the parameter's kind.
QVariant inteiro(const db::Params& p, const char* nome) {
    const db::Param& x = p.paramByName(QString::fromLatin1(nome));
    return x.isNull() ? QVariant() : QVariant(x.asInteger());
}
QVariant real(const db::Params& p, const char* nome) {
    const db::Param& x = p.paramByName(QString::fromLatin1(nome));
    return x.isNull() ? QVariant() : QVariant(x.asFloat());
}
QVariant data(const db::Params& p, const char* nome) {
    const db::Param& x = p.paramByName(QString::fromLatin1(nome));
    return x.isNull() ? QVariant() : QVariant(x.asDateTime());
}
QVariant texto(const db::Params& p, const char* nome) {
    const db::Param& x = p.paramByName(QString::fromLatin1(nome));
    return x.isNull() ? QVariant() : QVariant(x.asString());
}
qint64 numero(const db::Params& p, const char* nome) {
    const db::Param& x = p.paramByName(QString::fromLatin1(nome));
    return x.isNull() ? 0 : x.asInteger();
}
void resultado(db::Params& p, qint64 valor) {
    p.paramByName(QStringLiteral("XRESULTADO")).setAsInteger(valor);
}

// The header's parameters and the OC column each fills.
enum class Tipo { Inteiro, Real, Data, Texto };
struct Coluna {
    const char* parametro;
    const char* coluna;
    Tipo tipo;
};
const Coluna kCabecalho[] = {
    {"XGERARFINANCEIRO", "GERARFINANCEIRO", Tipo::Texto},
    {"XCODTRANSPORTADORA", "CODTRANSPORTADORA", Tipo::Inteiro},
    {"XCODFORNECEDOR", "CODFORNECEDOR", Tipo::Inteiro},
    {"XCODUSUARIOSOLICITANTE", "CODUSUARIOSOLICITANTE", Tipo::Inteiro},
    {"XCODUSUARIOCOMPRADOR", "CODUSUARIOCOMPRADOR", Tipo::Inteiro},
    {"XCODUSUARIOAUTORIZADOR", "CODUSUARIOAUTORIZADOR", Tipo::Inteiro},
    {"XCODCCPROJETOS", "CODCCPROJETOS", Tipo::Inteiro},
    {"XCODCCCONTAS", "CODCCCONTAS", Tipo::Inteiro},
    {"XCODMOEDA", "CODMOEDA", Tipo::Inteiro},
    {"XCODCONDPGTO", "CODCONDPGTO", Tipo::Inteiro},
    {"XDATA", "DATA", Tipo::Data},
    {"XPRAZOFINANCEIRO", "PRAZOFINANCEIRO", Tipo::Data},
    {"XPRAZODESEJADO", "PRAZODESEJADO", Tipo::Data},
    {"XDATAENCAMINHAMENTO", "DATAENCAMINHAMENTO", Tipo::Data},
    {"XDATAAUTORIZACAO", "DATAAUTORIZACAO", Tipo::Data},
    {"XDATACOMPRA", "DATACOMPRA", Tipo::Data},
    {"XDATAENTREGACOTACOES", "DATAENTREGACOTACOES", Tipo::Data},
    {"XCODCONTATOFORNEC", "CODCONTATOFORNEC", Tipo::Inteiro},
    {"XCODCONTATOTRANSP", "CODCONTATOTRANSP", Tipo::Inteiro},
    {"XRESERVA1", "RESERVA1", Tipo::Texto},
    {"XRESERVA2", "RESERVA2", Tipo::Texto},
    {"XRESERVA3", "RESERVA3", Tipo::Texto},
    {"XCONTROLEENCAMINHAMENTO", "CONTROLEENCAMINHAMENTO", Tipo::Texto},
    {"XTOTAL", "TOTAL", Tipo::Real},
    {"XCODSTATUS", "CODSTATUS", Tipo::Inteiro},
};

QVariant valorDe(const db::Params& p, const Coluna& c) {
    switch (c.tipo) {
    case Tipo::Inteiro:
        return inteiro(p, c.parametro);
    case Tipo::Real:
        return real(p, c.parametro);
    case Tipo::Data:
        return data(p, c.parametro);
    case Tipo::Texto:
        break;
    }
    return texto(p, c.parametro);
}

QList<db::RoutineParam> parametrosCabecalho() {
    QList<db::RoutineParam> lista{entrada("XCODUSUARIO", FieldType::Integer),
                                  entrada("XCODEMPRESA", FieldType::Integer),
                                  entrada("XCODOC", FieldType::Integer)};
    for (const Coluna& c : kCabecalho) {
        const FieldType tipo = c.tipo == Tipo::Inteiro ? FieldType::Integer
                               : c.tipo == Tipo::Real  ? FieldType::Float
                               : c.tipo == Tipo::Data  ? FieldType::DateTime
                                                       : FieldType::String;
        lista << entrada(c.parametro, tipo);
    }
    return lista;
}

// The order's saved apportionment ("OC", series 0, under the supplier)
// becomes the user's lines of kind "OC" in progress. It keeps the lines'
// apportionment code unless another document's saved lines use it (a
// copied order), then it takes a new one.
void salvaRateio(db::Connection& c, qint64 empresa, qint64 usuario, qint64 oc, qint64 pessoa) {
    Sql(c, QStringLiteral("delete from RATEIO_DOCUMENTO where CODEMPRESA = :e and TIPO_DOC = 'OC' "
                          "and DOC = :d and NUMSERIE = 0"))
        .bind("e", empresa)
        .bind("d", oc)
        .exec();
    const char* const kLinhas = "from TEMP_RATEIO_DOCUMENTO where CODEMPRESA = :e and "
                                "CODUSUARIO = :u and TIPO_DOC = 'OC'";
    if (Sql(c, QStringLiteral("select count(*) ") + QString::fromLatin1(kLinhas))
            .bind("e", empresa)
            .bind("u", usuario)
            .scalar()
            .toLongLong() == 0)
        return;
    qint64 codigo =
        Sql(c, QStringLiteral("select max(coalesce(CODRATEIO, 0)) ") + QString::fromLatin1(kLinhas))
            .bind("e", empresa)
            .bind("u", usuario)
            .scalar()
            .toLongLong();
    const bool emUso = !Sql(c, QStringLiteral("select 1 from RATEIO_DOCUMENTO where "
                                              "CODEMPRESA = :e and CODRATEIO = :r"))
                            .bind("e", empresa)
                            .bind("r", codigo)
                            .scalar()
                            .isNull();
    if (codigo <= 0 || emUso) {
        const db::Routine* proximo = c.findRoutine(QStringLiteral("F_PROXIMO_CODRATEIO"));
        db::Params ps = proximo->makeParams();
        ps.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
        proximo->body(c, ps);
        codigo = qint64(ps.paramByName(QStringLiteral("Result")).asFloat());
    }
    Sql(c, QStringLiteral("insert into RATEIO_DOCUMENTO (CODEMPRESA, CODRATEIO, CODSEQ, TIPO_DOC, "
                          "DOC, NUMSERIE, CODPESSOA, CODCCPROJETOS, PERCENTUAL) select CODEMPRESA, "
                          ":r, row_number() over (order by CODSEQ), TIPO_DOC, :d, 0, :p, "
                          "CODCCPROJETOS, PERCENTUAL ") +
               QString::fromLatin1(kLinhas))
        .bind("r", codigo)
        .bind("d", oc)
        .bind("p", pessoa)
        .bind("e", empresa)
        .bind("u", usuario)
        .exec();
}

// C_INCLUIORDEMCOMPRA: a new order of the company under the next number:
// one above every number handed out before or stored, so a number never
// returns, not even after its order is deleted (follow-ups and logs name
// orders by number). XCODOC is the number the editor showed ("0", or the
// order being copied): the user's instalments and delivery details in
// progress under it move to the new number. The apportionment is saved
// as in salvaRateio. XCODIGO gives the number; XRESULTADO 0.
void incluiOrdem(db::Connection& c, db::Params& p) {
    const qint64 empresa = numero(p, "XCODEMPRESA");
    const qint64 usuario = numero(p, "XCODUSUARIO");
    const qint64 novo = naTransacao(c, [&] {
        const qint64 n =
            Sql(c, QStringLiteral("select max(coalesce((select ULTIMO from OC_SEQUENCIA where "
                                  "CODEMPRESA = :e), 0), coalesce((select max(CODOC) from OC "
                                  "where CODEMPRESA = :e), 0)) + 1"))
                .bind("e", empresa)
                .scalar()
                .toLongLong();
        QStringList colunas{QStringLiteral("CODEMPRESA"), QStringLiteral("CODOC"),
                            QStringLiteral("PRAZOINICIAL")};
        QStringList valores{QStringLiteral(":CODEMPRESA"), QStringLiteral(":CODOC"),
                            QStringLiteral(":PRAZOINICIAL")};
        for (const Coluna& col : kCabecalho) {
            colunas << QString::fromLatin1(col.coluna);
            valores << QLatin1Char(':') + QString::fromLatin1(col.coluna);
        }
        Sql insere(
            c, QStringLiteral("insert into OC (%1) values (%2)")
                   .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        insere.bind("CODEMPRESA", empresa)
            .bind("CODOC", n)
            .bind("PRAZOINICIAL", data(p, "XPRAZOINICIAL"));
        for (const Coluna& col : kCabecalho)
            insere.bind(col.coluna, valorDe(p, col));
        insere.exec();
        Sql(c, QStringLiteral("insert or replace into OC_SEQUENCIA (CODEMPRESA, ULTIMO) values "
                              "(:e, :n)"))
            .bind("e", empresa)
            .bind("n", n)
            .exec();
        for (const char* tabela :
             {"TEMP_CONDESPOC", "TEMP_DETALHESITENSOC", "TEMP_DETALHESITENSOCSERVICO"})
            Sql(c, QStringLiteral("update %1 set CODOC = :n where CODUSUARIO = :u and "
                                  "CODEMPRESA = :e and CODOC = :antigo")
                       .arg(QString::fromLatin1(tabela)))
                .bind("n", n)
                .bind("u", usuario)
                .bind("e", empresa)
                .bind("antigo", numero(p, "XCODOC"))
                .exec();
        salvaRateio(c, empresa, usuario, n, numero(p, "XCODFORNECEDOR"));
        return n;
    });
    p.paramByName(QStringLiteral("XCODIGO")).setAsInteger(novo);
    resultado(p, 0);
}

// C_ALTERAOC: the stored order XCODOC takes the header as given and its
// apportionment as in salvaRateio; an order that is not there is an
// error (nothing to change). XRESULTADO 0.
void alteraOrdem(db::Connection& c, db::Params& p) {
    const qint64 empresa = numero(p, "XCODEMPRESA");
    const qint64 oc = numero(p, "XCODOC");
    naTransacao(c, [&] {
        QStringList sets;
        for (const Coluna& col : kCabecalho)
            sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(col.coluna));
        Sql altera(c, QStringLiteral("update OC set %1 where CODEMPRESA = :CODEMPRESA and CODOC "
                                     "= :CODOC")
                          .arg(sets.join(QStringLiteral(", "))));
        for (const Coluna& col : kCabecalho)
            altera.bind(col.coluna, valorDe(p, col));
        if (altera.bind("CODEMPRESA", empresa).bind("CODOC", oc).exec() == 0)
            db::raiseApplicationError(-20950,
                                      QStringLiteral("Ordem de compra %1 não encontrada.").arg(oc));
        salvaRateio(c, empresa, numero(p, "XCODUSUARIO"), oc, numero(p, "XCODFORNECEDOR"));
        return 0;
    });
    resultado(p, 0);
}

// BUSCACONDPGTO: the payment condition's description; empty when none.
void buscaCondPgto(db::Connection& c, db::Params& p) {
    p.paramByName(QStringLiteral("XDESCRICAO"))
        .setAsString(Sql(c, QStringLiteral("select DESCRICAO from CONDPGTO where CODCONDPGTO = :c"))
                         .bind("c", numero(p, "XCODCONDPGTO"))
                         .scalar()
                         .toString());
}

// The user's instalments in progress of the order.
const char* const kTemporarias =
    "from TEMP_CONDESPOC where CODUSUARIO = :u and CODEMPRESA = :e and CODOC = :oc";

Sql& daOrdem(Sql& s, const db::Params& p) {
    return s.bind("e", numero(p, "XCODEMPRESA")).bind("oc", numero(p, "XCODOC"));
}
Sql& doUsuario(Sql& s, const db::Params& p) {
    return daOrdem(s, p).bind("u", numero(p, "XCODUSUARIO"));
}

// C_EXCLUICONDESPORDEMCOMPRA: the order's stored instalments go.
// XRESULTADO 1, nothing deleted, when one of them has already been paid
// in part (its payables have records).
void excluiCondEsp(db::Connection& c, db::Params& p) {
    Sql pagas(c, QStringLiteral("select count(*) from CONDESPOC where CODEMPRESA = :e and CODOC = "
                                ":oc and coalesce(VALORPAGO, 0) > 0"));
    if (daOrdem(pagas, p).scalar().toLongLong() > 0)
        return resultado(p, 1);
    Sql apaga(c, QStringLiteral("delete from CONDESPOC where CODEMPRESA = :e and CODOC = :oc"));
    daOrdem(apaga, p).exec();
    resultado(p, 0);
}

// C_INCLUICONDESPORDEMCOMPRA: the user's instalments in progress become
// the order's stored ones. XRESULTADO 1, nothing stored, when a due day
// occurs twice among them or is already stored for the order.
void incluiCondEsp(db::Connection& c, db::Params& p) {
    Sql repetidas(c, QStringLiteral("select count(*) from (select date(VENCIMENTO) as DIA ") +
                         QString::fromLatin1(kTemporarias) +
                         QStringLiteral(" union all select date(VENCIMENTO) from CONDESPOC "
                                        "where CODEMPRESA = :e and CODOC = :oc) group by DIA "
                                        "having count(*) > 1"));
    if (!doUsuario(repetidas, p).scalar().isNull())
        return resultado(p, 1);
    Sql insere(c, QStringLiteral("insert into CONDESPOC (CODEMPRESA, CODOC, VENCIMENTO, VALOR, "
                                 "OBS, VALORPAGO) select CODEMPRESA, CODOC, VENCIMENTO, VALOR, "
                                 "OBS, 0 ") +
                      QString::fromLatin1(kTemporarias));
    doUsuario(insere, p).exec();
    resultado(p, 0);
}

// C_CALCULATOTALCONDESPECIAL: the sum of the user's instalments in
// progress of the order, in decimal; 0 without any.
void totalCondEsp(db::Connection& c, db::Params& p) {
    Sql soma(c, QStringLiteral("select coalesce(ora_sum(VALOR), 0) ") +
                    QString::fromLatin1(kTemporarias));
    p.paramByName(QStringLiteral("XTOTALESPECIAL"))
        .setAsFloat(doUsuario(soma, p).scalar().toDouble());
}

bool ehItem(const db::Params& p) {
    return p.paramByName(QStringLiteral("XORIGEM")).asString().trimmed().toUpper() ==
           QStringLiteral("ITEM");
}

// The stage of a service code in the company; an unknown code is an
// error.
qint64 etapaDoServico(db::Connection& c, qint64 empresa, const QString& codigo) {
    const QVariant etapa = Sql(c, QStringLiteral("select min(CODETAPA) from ETAPASEMPRESA where "
                                                 "CODEMPRESA = :e and CODIGO = :c"))
                               .bind("e", empresa)
                               .bind("c", codigo)
                               .scalar();
    if (etapa.isNull())
        db::raiseApplicationError(
            -20951, QStringLiteral("Serviço %1 não cadastrado na empresa.").arg(codigo));
    return etapa.toLongLong();
}

// C_EXCLUIITEMSERVICOOC: the stored line goes ("ITEM": ITENSOC by family
// and item code; otherwise ITENSOCSERVICO by the stage of the service
// code), with the quotation quantity it attends. XRESULTADO 1 when there
// was no such line.
void excluiLinha(db::Connection& c, db::Params& p) {
    const qint64 empresa = numero(p, "XCODEMPRESA");
    const qint64 oc = numero(p, "XCODOC");
    const QString codigo = p.paramByName(QStringLiteral("XCODIGO")).asString();
    const qint64 familia = numero(p, "XCODFAMILIA");
    const int apagadas = naTransacao(c, [&] {
        if (ehItem(p)) {
            Sql(c,
                QStringLiteral("delete from ITEMOC_COTACAO where CODEMPRESA = :e and CODOC = :oc "
                               "and CODFAMILIA = :f and CODIE = :c"))
                .bind("e", empresa)
                .bind("oc", oc)
                .bind("f", familia)
                .bind("c", codigo)
                .exec();
            return Sql(c,
                       QStringLiteral("delete from ITENSOC where CODEMPRESA = :e and CODOC = :oc "
                                      "and CODFAMILIA = :f and CODIE = :c"))
                .bind("e", empresa)
                .bind("oc", oc)
                .bind("f", familia)
                .bind("c", codigo)
                .exec();
        }
        Sql(c, QStringLiteral("delete from SERVICOOC_COTACAO where CODEMPRESA = :e and CODOC = :oc "
                              "and CODETAPA = :f and CODIGO = :c"))
            .bind("e", empresa)
            .bind("oc", oc)
            .bind("f", familia)
            .bind("c", codigo)
            .exec();
        return Sql(c, QStringLiteral("delete from ITENSOCSERVICO where CODEMPRESA = :e and CODOC = "
                                     ":oc and CODETAPA = :t"))
            .bind("e", empresa)
            .bind("oc", oc)
            .bind("t", etapaDoServico(c, empresa, codigo))
            .exec();
    });
    resultado(p, apagadas > 0 ? 0 : 1);
}

// C_INCLUIITEMSERVICOOC: a new stored line of the order ("ITEM" into
// ITENSOC, otherwise into ITENSOCSERVICO under the stage of the service
// code), open ('A') while less than its quantity has been received and
// closed ('F') after. XRESULTADO 1, nothing written, when the order
// already has that line.
void incluiLinha(db::Connection& c, db::Params& p) {
    const qint64 empresa = numero(p, "XCODEMPRESA");
    const qint64 oc = numero(p, "XCODOC");
    const QString codigo = p.paramByName(QStringLiteral("XCODIE")).asString();
    const double qtdade = p.paramByName(QStringLiteral("XQTDADE")).asFloat();
    const double recebida = p.paramByName(QStringLiteral("XQTDADERECEBIDA")).asFloat();
    const QString status = recebida < qtdade ? QStringLiteral("A") : QStringLiteral("F");
    if (ehItem(p)) {
        Sql existe(c, QStringLiteral("select 1 from ITENSOC where CODEMPRESA = :e and CODOC = :oc "
                                     "and CODFAMILIA = :f and CODIE = :c"));
        if (!existe.bind("e", empresa)
                 .bind("oc", oc)
                 .bind("f", numero(p, "XCODFAMILIA"))
                 .bind("c", codigo)
                 .scalar()
                 .isNull())
            return resultado(p, 1);
        Sql(c, QStringLiteral(
                   "insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, "
                   "QTDADE, QTDADERECEBIDA, QTDADEFATURADA, PRECO, IPI, ICMS, PRAZOENTREGA, "
                   "ORIGEMPROGCOMPRAS, OBS, ICMSST, BCICMSST, DESCONTO, STATUS) values (:e, :oc, "
                   ":f, :c, :cc, :q, :qr, :qf, :preco, :ipi, :icms, :prazo, :origem, :obs, :st, "
                   ":bcst, :desc, :status)"))
            .bind("e", empresa)
            .bind("oc", oc)
            .bind("f", numero(p, "XCODFAMILIA"))
            .bind("c", codigo)
            .bind("cc", inteiro(p, "XCODCCPROJETOS"))
            .bind("q", qtdade)
            .bind("qr", recebida)
            .bind("qf", p.paramByName(QStringLiteral("XQTDADEFATURADA")).asFloat())
            .bind("preco", real(p, "XPRECO"))
            .bind("ipi", real(p, "XIPI"))
            .bind("icms", real(p, "XICMS"))
            .bind("prazo", data(p, "XPRAZOENTREGA"))
            .bind("origem", texto(p, "XORIGEMPROGCOMPRAS"))
            .bind("obs", texto(p, "XOBS"))
            .bind("st", real(p, "XICMSST"))
            .bind("bcst", real(p, "XBCICMSST"))
            .bind("desc", real(p, "XDESCONTO"))
            .bind("status", status)
            .exec();
        return resultado(p, 0);
    }
    const qint64 etapa = etapaDoServico(c, empresa, codigo);
    Sql existe(c, QStringLiteral("select 1 from ITENSOCSERVICO where CODEMPRESA = :e and CODOC = "
                                 ":oc and CODETAPA = :t"));
    if (!existe.bind("e", empresa).bind("oc", oc).bind("t", etapa).scalar().isNull())
        return resultado(p, 1);
    Sql(c, QStringLiteral("insert into ITENSOCSERVICO (CODEMPRESA, CODOC, CODETAPA, CODCCPROJETOS, "
                          "QTDADE, QTDADERECEBIDA, QTDADEFATURADA, PRECO, PRAZO, "
                          "ORIGEMPROGCOMPRAS, STATUS) values (:e, :oc, :t, :cc, :q, :qr, :qf, "
                          ":preco, :prazo, :origem, :status)"))
        .bind("e", empresa)
        .bind("oc", oc)
        .bind("t", etapa)
        .bind("cc", inteiro(p, "XCODCCPROJETOS"))
        .bind("q", qtdade)
        .bind("qr", recebida)
        .bind("qf", p.paramByName(QStringLiteral("XQTDADEFATURADA")).asFloat())
        .bind("preco", real(p, "XPRECO"))
        .bind("prazo", data(p, "XPRAZOENTREGA"))
        .bind("origem", texto(p, "XORIGEMPROGCOMPRAS"))
        .bind("status", status)
        .exec();
    resultado(p, 0);
}

// C_VERIFICACOEFICIENTE: the supplier's purchase-unit coefficient of the
// item (FORNECEDORIE.COEFENTRADA); 1 where none applies (a service, an
// item the supplier is not registered for, no coefficient), so that a
// quantity is never multiplied or divided by 0.
void verificaCoeficiente(db::Connection& c, db::Params& p) {
    const double coef = Sql(c, QStringLiteral("select COEFENTRADA from FORNECEDORIE where "
                                              "CODEMPRESA = :e and CODFAMILIA = :f and CODIE = :c "
                                              "and CODPESSOA = :p"))
                            .bind("e", numero(p, "XCODEMPRESA"))
                            .bind("f", numero(p, "XCODFAMILIA"))
                            .bind("c", p.paramByName(QStringLiteral("XCODIE")).asString())
                            .bind("p", numero(p, "XCODFORNECEDOR"))
                            .scalar()
                            .toDouble();
    p.paramByName(QStringLiteral("XCOEFICIENTE")).setAsFloat(coef > 0 ? coef : 1.0);
}

// Money to the cent in decimal, half away from zero (in binary 1,005
// would round down).
double centavos(double valor) {
    return db::oracle::roundNumber(db::oracle::Number::of(valor), 2, false).value();
}

// What is still to invoice of the stored order, line by line as the
// editor shows it: the quantity not yet invoiced at the gross price with
// IPI, less the line's discount, plus its ICMS-ST while something is left
// to invoice; 0 when negative. Decimal throughout (the gross price of a
// whole-number discount over three is not a whole number).
double totalAFaturar(db::Connection& c, qint64 empresa, qint64 oc) {
    const double total =
        Sql::oracle(
            c, QStringLiteral(
                   "select nvl(sum(case when QTDADE - nvl(QTDADEFATURADA, 0) <> 0 then "
                   "nvl(ICMSST, 0) else 0 end - nvl(DESCONTO, 0) + (QTDADE - least(QTDADE, "
                   "nvl(QTDADEFATURADA, 0))) * (nvl(PRECO, 0) + case when QTDADE <> 0 then "
                   "nvl(DESCONTO, 0) / QTDADE else 0 end) * (1 + nvl(IPI, 0) / 100)), 0) + "
                   "(select nvl(sum((QTDADE - least(QTDADE, nvl(QTDADEFATURADA, 0))) * "
                   "nvl(PRECO, 0)), 0) from ITENSOCSERVICO where CODEMPRESA = :e and CODOC = :oc) "
                   "from ITENSOC where CODEMPRESA = :e and CODOC = :oc"))
            .bind("e", empresa)
            .bind("oc", oc)
            .scalar()
            .toDouble();
    return total > 0 ? total : 0;
}

// C_CONFIRMAOC: the order's provisional payables (PROGPAGARPROV) are
// written anew: with a normal payment condition one of the total to
// invoice at the order's financial deadline (its date when it has none);
// with the special condition one per stored instalment, which must total
// the total to invoice (within a cent), else
// XRESULTADO 2 and nothing is written. Nothing is programmed for 0. The
// currency and cost centres are the caller's context.
void confirmaOrdem(db::Connection& c, db::Params& p) {
    const qint64 empresa = numero(p, "XCODEMPRESA");
    const qint64 oc = numero(p, "XCODOC");
    Sql ordem(c, QStringLiteral("select CODCONDPGTO, coalesce(PRAZOFINANCEIRO, DATA) from OC where "
                                "CODEMPRESA = :e and CODOC = :oc"));
    db::Query& o = ordem.bind("e", empresa).bind("oc", oc).open();
    if (o.eof())
        db::raiseApplicationError(-20950,
                                  QStringLiteral("Ordem de compra %1 não encontrada.").arg(oc));
    const bool normal = !o.field(0)->isNull();
    const QVariant prazo = o.field(1)->value();
    const double total = centavos(totalAFaturar(c, empresa, oc));
    QList<std::pair<QVariant, double>> parcelas;
    if (normal) {
        parcelas.append({prazo, total});
    } else {
        Sql lista(c, QStringLiteral("select VENCIMENTO, VALOR from CONDESPOC where CODEMPRESA = :e "
                                    "and CODOC = :oc order by VENCIMENTO"));
        for (db::Query& q = lista.bind("e", empresa).bind("oc", oc).open(); !q.eof(); q.next())
            parcelas.append({q.field(0)->value(), q.field(1)->asFloat()});
        const double soma =
            Sql(c, QStringLiteral("select coalesce(ora_sum(VALOR), 0) from CONDESPOC "
                                  "where CODEMPRESA = :e and CODOC = :oc"))
                .bind("e", empresa)
                .bind("oc", oc)
                .scalar()
                .toDouble();
        // The editor totals the same stored prices in decimal: a cent of
        // rounding apart at most, whatever the quantities.
        if (std::llabs(std::llround(centavos(soma) * 100) - std::llround(total * 100)) > 1)
            return resultado(p, 2);
    }
    naTransacao(c, [&] {
        Sql(c, QStringLiteral("delete from PROGPAGARPROV where CODEMPRESA = :e and CODOC = :oc"))
            .bind("e", empresa)
            .bind("oc", oc)
            .exec();
        for (const auto& [vencimento, valor] : parcelas)
            if (centavos(valor) != 0)
                Sql(c, QStringLiteral("insert into PROGPAGARPROV (CODEMPRESA, CODOC, VENCIMENTO, "
                                      "VALOR) values (:e, :oc, :v, :valor)"))
                    .bind("e", empresa)
                    .bind("oc", oc)
                    .bind("v", vencimento)
                    .bind("valor", centavos(valor))
                    .exec();
        return 0;
    });
    resultado(p, 0);
}

// F_CARREGA_DETALHESOC: the user's delivery details in progress of the
// order become its stored ones (those stored before go).
void carregaDetalhes(db::Connection& c, db::Params& p) {
    naTransacao(c, [&] {
        for (const auto& [tabela, chave] : {std::pair{"DETALHESITENSOC", "CODIE, CODFAMILIA"},
                                            std::pair{"DETALHESITENSOCSERVICO", "CODETAPA"}}) {
            Sql apaga(c, QStringLiteral("delete from %1 where CODEMPRESA = :e and CODOC = :oc")
                             .arg(QString::fromLatin1(tabela)));
            daOrdem(apaga, p).exec();
            const QString colunas = QStringLiteral("CODEMPRESA, CODOC, %1, CODEVENTO, PRAZO, "
                                                   "DESCRICAOEVENTO, QTDADE")
                                        .arg(QString::fromLatin1(chave));
            Sql copia(c, QStringLiteral("insert into %1 (%2) select %2 from TEMP_%1 where "
                                        "CODUSUARIO = :u and CODEMPRESA = :e and CODOC = :oc")
                             .arg(QString::fromLatin1(tabela), colunas));
            doUsuario(copia, p).exec();
        }
        return 0;
    });
}

// The one requirement a number and origin name: a stock item's in
// PROGRAMACAOCOMPRAS, a service stage's in PROGCOMPRASSERVICO. A number
// that names no requirement of that origin is an error rather than a
// guess.
void marcaAtendida(db::Connection& c, db::Params& p, const QVariant& ordem) {
    const QString origem = p.paramByName(QStringLiteral("XORIGEM")).asString().trimmed().toUpper();
    const qint64 prog = numero(p, "XCODPROG");
    const QString tabela = origem == u"ESTOQUE"   ? QStringLiteral("PROGRAMACAOCOMPRAS")
                           : origem == u"SERVICO" ? QStringLiteral("PROGCOMPRASSERVICO")
                                                  : QString();
    const qint64 achadas =
        tabela.isEmpty()
            ? 0
            : Sql(c, QStringLiteral("select count(*) from %1 where CODPROG = :p").arg(tabela))
                  .bind("p", prog)
                  .scalar()
                  .toLongLong();
    if (achadas != 1)
        db::raiseApplicationError(-20952,
                                  QStringLiteral("Programação de compras %1 (%2) não identificada.")
                                      .arg(prog)
                                      .arg(origem));
    Sql(c, QStringLiteral("update %1 set ATENDIDAPOR = :a where CODPROG = :p").arg(tabela))
        .bind("a", ordem)
        .bind("p", prog)
        .exec();
}

// C_ATUALIZAPROGRAMACAOCOMPRAS: the requirement is attended by order
// XATENDIDOPOR (0: by none). The kind of activity is the callers' own;
// their action log entries are written by them.
void atualizaProgramacao(db::Connection& c, db::Params& p) {
    const qint64 ordem = numero(p, "XATENDIDOPOR");
    marcaAtendida(c, p, ordem != 0 ? QVariant(ordem) : QVariant());
}

// C_LIMPA_ATENDIDAPOR_PRGCOMPRAS: the requirement is attended by no order.
void limpaAtendidaPor(db::Connection& c, db::Params& p) {
    marcaAtendida(c, p, QVariant());
}

void install(db::Connection& c) {
    const QList<db::RoutineParam> cabecalho = parametrosCabecalho();
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INCLUIORDEMCOMPRA"),
        cabecalho + QList<db::RoutineParam>{entrada("XPRAZOINICIAL", FieldType::DateTime),
                                            saida("XRESULTADO", FieldType::Integer),
                                            saida("XCODIGO", FieldType::Integer)},
        incluiOrdem));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_ALTERAOC"),
        cabecalho + QList<db::RoutineParam>{saida("XRESULTADO", FieldType::Integer)}, alteraOrdem));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("BUSCACONDPGTO"),
        {entrada("XCODCONDPGTO", FieldType::Integer), saida("XDESCRICAO", FieldType::String)},
        buscaCondPgto));
    const QList<db::RoutineParam> ordem{entrada("XCODUSUARIO", FieldType::Integer),
                                        entrada("XCODEMPRESA", FieldType::Integer),
                                        entrada("XCODOC", FieldType::Integer)};
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_EXCLUICONDESPORDEMCOMPRA"),
        ordem + QList<db::RoutineParam>{saida("XRESULTADO", FieldType::Integer)}, excluiCondEsp));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_INCLUICONDESPORDEMCOMPRA"),
        ordem + QList<db::RoutineParam>{saida("XRESULTADO", FieldType::Integer)}, incluiCondEsp));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_CALCULATOTALCONDESPECIAL"),
        ordem + QList<db::RoutineParam>{saida("XTOTALESPECIAL", FieldType::Float)}, totalCondEsp));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_EXCLUIITEMSERVICOOC"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODOC", FieldType::Integer),
         entrada("XCODIGO", FieldType::String), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XORIGEM", FieldType::String), saida("XRESULTADO", FieldType::Integer)},
        excluiLinha));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_INCLUIITEMSERVICOOC"),
                                        {entrada("XCODUSUARIO", FieldType::Integer),
                                         entrada("XCODEMPRESA", FieldType::Integer),
                                         entrada("XCODOC", FieldType::Integer),
                                         entrada("XCODFAMILIA", FieldType::Integer),
                                         entrada("XCODIE", FieldType::String),
                                         entrada("XCODCCPROJETOS", FieldType::Integer),
                                         entrada("XQTDADE", FieldType::Float),
                                         entrada("XQTDADERECEBIDA", FieldType::Float),
                                         entrada("XQTDADEFATURADA", FieldType::Float),
                                         entrada("XORIGEM", FieldType::String),
                                         entrada("XPRECO", FieldType::Float),
                                         entrada("XIPI", FieldType::Float),
                                         entrada("XICMS", FieldType::Float),
                                         entrada("XPRAZOENTREGA", FieldType::DateTime),
                                         entrada("XORIGEMPROGCOMPRAS", FieldType::String),
                                         entrada("XOBS", FieldType::String),
                                         entrada("XICMSST", FieldType::Float),
                                         entrada("XBCICMSST", FieldType::Float),
                                         entrada("XDESCONTO", FieldType::Float),
                                         saida("XRESULTADO", FieldType::Integer)},
                                        incluiLinha));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_VERIFICACOEFICIENTE"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODFAMILIA", FieldType::Integer),
         entrada("XCODIE", FieldType::String), entrada("XCODFORNECEDOR", FieldType::Integer),
         saida("XCOEFICIENTE", FieldType::Float)},
        verificaCoeficiente));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_CONFIRMAOC"),
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODMOEDA", FieldType::Integer),
         entrada("XCODOC", FieldType::Integer), entrada("XCODCCCONTAS", FieldType::Integer),
         entrada("XCODCCPROJETOS", FieldType::Integer), saida("XRESULTADO", FieldType::Integer)},
        confirmaOrdem));
    c.addRoutine(
        db::Routine::procedure(QStringLiteral("F_CARREGA_DETALHESOC"), ordem, carregaDetalhes));
    c.addRoutine(db::Routine::procedure(
        QStringLiteral("C_ATUALIZAPROGRAMACAOCOMPRAS"),
        {entrada("XORIGEM", FieldType::String), entrada("XCODPROG", FieldType::Integer),
         entrada("XATENDIDOPOR", FieldType::Integer), entrada("XCODUSUARIO", FieldType::Integer),
         entrada("XTIPOLOGATIVIDADES", FieldType::Integer)},
        atualizaProgramacao));
    c.addRoutine(db::Routine::procedure(QStringLiteral("C_LIMPA_ATENDIDAPOR_PRGCOMPRAS"),
                                        {entrada("XCODPROG", FieldType::Integer),
                                         entrada("XORIGEM", FieldType::String),
                                         entrada("XCODUSUARIO", FieldType::Integer)},
                                        limpaAtendidaPor));
}

const RoutineSet salvaOrdem{"ordemcompra_salva", install};

} // namespace

} // namespace kovrel::erpdb
