// Routines of the cost-centre trees: look-ups, searches, the register's
// writes, the next tree code, record locks and the reassignment of
// bookings. Both trees have the same shape (CCCONTAS/FILHOCCCONTAS and
// CCPROJETOS/FILHOCCPROJETOS); every routine works on either.
//
// The shape both keep: a root centre with code 0 and tree code "0" (a
// centre row, no link row); every other centre has one link row to its
// parent with its dotted tree code (parent's code, ".", its own number;
// the root's children have their number alone) and that number as
// ULTCODGERADO. A centre is analytic ('S') exactly when it has no
// children.
#include "erpdb/bloqueios.h"
#include "erpdb/parametrosrotina.h"
#include "erpdb/routines.h"
#include "erpdb/sqlnativo.h"
#include "erpdb/transacao.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/routine.h"

#include <optional>

namespace kovrel::erpdb {

namespace {

using db::FieldType;
using db::ParamDirection;

// One tree's tables and columns (fixed names, never from the caller).
struct Tipo {
    bool contas;
    QString centros() const { return contas ? "CCCONTAS" : "CCPROJETOS"; }
    QString filhos() const { return contas ? "FILHOCCCONTAS" : "FILHOCCPROJETOS"; }
    QString codigo() const { return contas ? "CODCCCONTAS" : "CODCCPROJETOS"; }
    QString pai() const { return contas ? "CODCCCONTASPAI" : "CODCCPROJETOSPAI"; }
    QString filho() const { return contas ? "CODCCCONTASFILHO" : "CODCCPROJETOSFILHO"; }
    // The bookings that stay on a centre (see schema_centrocustos.sql).
    QString lancamentos() const { return contas ? "LANCAMENTOREALIZADO" : "LANCAMENTOPROJETO"; }
    // The shown code of a link row `f`: accounts in the company's
    // accounting format, projects as stored.
    QString codigoMostrado() const {
        return contas
                   ? QStringLiteral("f1_conta_contabil(f.CODARVORE, (select m.D1005_MASCARA_CONTA "
                                    "from T1005_PARAMETRIZACAO_CONTABIL m "
                                    "where m.CODEMPRESA = f.CODEMPRESA))")
                   : QStringLiteral("f.CODARVORE");
    }
    // The node text the trees show for link row `f` and centre `c`.
    QString textoNodo() const {
        return codigoMostrado() +
               QStringLiteral(" || ' - ' || c.DESCRICAO || '/' || coalesce(c.CODUSADO, '')");
    }
    QString joinCentro() const {
        return QStringLiteral(
                   " from %1 f join %2 c on c.CODEMPRESA = f.CODEMPRESA and c.%3 = f.%4 ")
            .arg(filhos(), centros(), codigo(), filho());
    }
};

Tipo tipoPorNome(const QString& nome) {
    return Tipo{nome.trimmed().toUpper() != QStringLiteral("PROJETOS")};
}

Tipo tipoPorIndice(qint64 indice) {
    return Tipo{indice == 0};
}

QVariant nuloSeVazio(const db::Param& p) {
    return p.isNull() ? QVariant() : p.value();
}

// The internal code of the centre with tree code `arvore` ("0" the root).
std::optional<qint64> centroPorArvore(db::Connection& c, const Tipo& t, qint64 empresa,
                                      const QString& arvore) {
    const QVariant v =
        arvore == QStringLiteral("0")
            ? Sql(c, QStringLiteral("select %1 from %2 where CODEMPRESA = :e and %1 = 0")
                         .arg(t.codigo(), t.centros()))
                  .bind("e", empresa)
                  .scalar()
            : Sql(c, QStringLiteral("select %1 from %2 where CODEMPRESA = :e and CODARVORE = :a")
                         .arg(t.filho(), t.filhos()))
                  .bind("e", empresa)
                  .bind("a", arvore)
                  .scalar();
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// The centre and its whole sub-tree, walked down the link rows (a link
// that leads back into the walk is not followed again).
QList<qint64> subArvore(db::Connection& c, const Tipo& t, qint64 empresa, qint64 centro) {
    Sql filhos(c, QStringLiteral("select %1 from %2 where CODEMPRESA = :e and %3 = :p")
                      .arg(t.filho(), t.filhos(), t.pai()));
    QList<qint64> todos{centro};
    QSet<qint64> vistos{centro};
    for (qsizetype i = 0; i < todos.size(); ++i) {
        db::Query& q = filhos.bind("e", empresa).bind("p", todos[i]).open();
        for (; !q.eof(); q.next()) {
            const qint64 f = q.field(0)->asInteger();
            if (!vistos.contains(f)) {
                vistos.insert(f);
                todos.append(f);
            }
        }
        q.close();
    }
    return todos;
}

// The centres above `centro` up to the root, walked up the link rows.
QList<qint64> acima(db::Connection& c, const Tipo& t, qint64 empresa, qint64 centro) {
    Sql pai(c, QStringLiteral("select %1 from %2 where CODEMPRESA = :e and %3 = :c")
                   .arg(t.pai(), t.filhos(), t.filho()));
    QList<qint64> todos;
    for (qint64 atual = centro;;) {
        const QVariant v = pai.bind("e", empresa).bind("c", atual).scalar();
        if (v.isNull() || v.toLongLong() == centro || todos.contains(v.toLongLong()))
            return todos;
        atual = v.toLongLong();
        todos.append(atual);
    }
}

QString chaveBloqueio(qint64 empresa, qint64 centro) {
    return QStringLiteral("%1:%2").arg(empresa).arg(centro);
}

// Another running session holds one of `centros` under its edit lock.
bool bloqueadoPorOutra(db::Connection& c, const Tipo& t, qint64 empresa,
                       const QList<qint64>& centros) {
    const QStringList chaves = chavesDeOutrasSessoes(c, t.centros());
    for (qint64 cc : centros)
        if (chaves.contains(chaveBloqueio(empresa, cc)))
            return true;
    return false;
}

// Another centre of the tree (not `exceto`) already uses this code used,
// ignoring case.
bool codigoUsadoEmUso(db::Connection& c, const Tipo& t, qint64 empresa, const QString& codUsado,
                      qint64 exceto) {
    if (codUsado.trimmed().isEmpty())
        return false;
    return !Sql(c,
                QStringLiteral("select 1 from %1 where CODEMPRESA = :e and ora_upper(CODUSADO) = "
                               "ora_upper(:u) and %2 <> :x")
                    .arg(t.centros(), t.codigo()))
                .bind("e", empresa)
                .bind("u", codUsado.trimmed())
                .bind("x", exceto)
                .scalar()
                .isNull();
}

void atualizaAnalitica(db::Connection& c, const Tipo& t, qint64 empresa, qint64 centro) {
    Sql(c, QStringLiteral("update %1 set ANALITICA = case when exists (select 1 from %2 f "
                          "where f.CODEMPRESA = :e and f.%3 = :c) then 'N' else 'S' end "
                          "where CODEMPRESA = :e and %4 = :c")
               .arg(t.centros(), t.filhos(), t.pai(), t.codigo()))
        .bind("e", empresa)
        .bind("c", centro)
        .exec();
}

// Accounts: accounting code, category and DRE group (NULL when not
// given); projects: the closed status, 'E' or 'A'.
void dadosDoTipo(Sql& q, const Tipo& t, db::Params& p) {
    if (t.contas) {
        q.bind("cont", nuloSeVazio(p.paramByName("XCODCONTABIL")))
            .bind("cat", nuloSeVazio(p.paramByName("XCDCATEGORIA")))
            .bind("dre", nuloSeVazio(p.paramByName("XCODDRE")));
    } else {
        q.bind("st", p.paramByName("XSTATUSCCPROJ").asString() == QStringLiteral("E")
                         ? QStringLiteral("E")
                         : QStringLiteral("A"));
    }
}

QVariant simNao(const db::Param& p) {
    return p.asString() == QStringLiteral("Sim") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// CAD_ACHACODIGOCENTROCUSTOS(XCODEMPRESA, XCODARVORE, XCENTROCUSTO; out
// XCODCCCONTAS, XCODUSADO): the internal code and code used of the centre
// of the kind ("CONTAS"/"PROJETOS") whose tree code is XCODARVORE, as
// stored or, for accounts, as shown in the company's accounting format;
// "0" is the root. Both outputs stay NULL when there is no such centre.
void achaCodigoCentroCustos(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorNome(p.paramByName("XCENTROCUSTO").asString());
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const QString arvore = p.paramByName("XCODARVORE").asString();
    std::optional<qint64> centro = centroPorArvore(c, t, empresa, arvore);
    if (!centro && t.contas && !arvore.isEmpty()) {
        const QVariant v = Sql(c, QStringLiteral("select f.%1 from %2 f where f.CODEMPRESA = :e "
                                                 "and %3 = :a order by f.%1")
                                      .arg(t.filho(), t.filhos(), t.codigoMostrado()))
                               .bind("e", empresa)
                               .bind("a", arvore)
                               .scalar();
        if (!v.isNull())
            centro = v.toLongLong();
    }
    if (!centro)
        return;
    const QVariant usado =
        Sql(c, QStringLiteral("select CODUSADO from %1 where CODEMPRESA = :e and %2 = :c")
                   .arg(t.centros(), t.codigo()))
            .bind("e", empresa)
            .bind("c", *centro)
            .scalar();
    p.paramByName("XCODCCCONTAS").setAsString(QString::number(*centro));
    p.paramByName("XCODUSADO").setValue(usado);
}

// CAD_ACHACCUSTOSCODARVORE(XCODEMPRESA, XCODARVORE, XTIPO; out XDESCRICAO,
// XCODUSADO, XSTATUSCCPROJ, XINATIVO, XRESULTADO): the centre's data by
// its stored tree code; XRESULTADO 1 when found, -1 (other outputs NULL)
// when not. XSTATUSCCPROJ is NULL for accounts.
void achaCCustosCodArvore(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorNome(p.paramByName("XTIPO").asString());
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const std::optional<qint64> centro =
        centroPorArvore(c, t, empresa, p.paramByName("XCODARVORE").asString());
    if (!centro) {
        p.paramByName("XRESULTADO").setAsInteger(-1);
        return;
    }
    Sql dados(c, QStringLiteral("select DESCRICAO, CODUSADO, %3, INATIVO from %1 "
                                "where CODEMPRESA = :e and %2 = :c")
                     .arg(t.centros(), t.codigo(),
                          t.contas ? QStringLiteral("null") : QStringLiteral("STATUSCCPROJ")));
    db::Query& q = dados.bind("e", empresa).bind("c", *centro).open();
    p.paramByName("XDESCRICAO").setValue(q.field(0)->value());
    p.paramByName("XCODUSADO").setValue(q.field(1)->value());
    p.paramByName("XSTATUSCCPROJ").setValue(q.field(2)->value());
    p.paramByName("XINATIVO").setValue(q.field(3)->value());
    p.paramByName("XRESULTADO").setAsInteger(1);
}

// CAD_INCLUICENTROCUSTOS: a new centre of kind XCENTROCUSTOS under the
// centre with tree code XCODARVOREPAI. xResultado: -2 when that parent
// does not exist; -1 when another centre of the tree has the code used
// (ignoring case); otherwise the new centre's internal code (the highest
// of the company's tree plus one). XCODARVORE must be the parent's code
// followed by "." and xCODIGO (xCODIGO alone under the root) and not yet
// taken; anything else is refused with ORA-20960/20961. The parent
// becomes synthetic; the new centre is analytic, one level below it.
void incluiCentroCustos(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorNome(p.paramByName("XCENTROCUSTOS").asString());
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const QString arvorePai = p.paramByName("XCODARVOREPAI").asString();
    const QString arvore = p.paramByName("XCODARVORE").asString();
    const qint64 numero = p.paramByName("XCODIGO").asInteger();
    db::Param& resultado = p.paramByName("XRESULTADO");
    naTransacao(c, [&] {
        const std::optional<qint64> pai = centroPorArvore(c, t, empresa, arvorePai);
        if (!pai) {
            resultado.setAsInteger(-2);
            return 0;
        }
        if (codigoUsadoEmUso(c, t, empresa, p.paramByName("XCODUSADO").asString(), -1)) {
            resultado.setAsInteger(-1);
            return 0;
        }
        const QString esperado = (arvorePai == QStringLiteral("0") ? QString() : arvorePai + u'.') +
                                 QString::number(numero);
        if (numero <= 0 || arvore != esperado)
            db::raiseApplicationError(
                -20960, QStringLiteral("O código de árvore %1 não pertence ao centro de custos %2.")
                            .arg(arvore, arvorePai));
        if (centroPorArvore(c, t, empresa, arvore))
            db::raiseApplicationError(
                -20961, QStringLiteral("O código de árvore %1 já foi cadastrado.").arg(arvore));
        const qint64 nivelPai =
            Sql(c, QStringLiteral("select NIVEL from %1 where CODEMPRESA = :e and %2 = :c")
                       .arg(t.centros(), t.codigo()))
                .bind("e", empresa)
                .bind("c", *pai)
                .scalar()
                .toLongLong();
        const qint64 novo =
            Sql(c, QStringLiteral("select coalesce(max(%1), 0) + 1 from %2 where CODEMPRESA = :e")
                       .arg(t.codigo(), t.centros()))
                .bind("e", empresa)
                .scalar()
                .toLongLong();
        Sql insere(c, QStringLiteral("insert into %1 (CODEMPRESA, %2, DESCRICAO, CODUSADO, NIVEL, "
                                     "INATIVO, ANALITICA, FLUXOCAIXA%3) values (:e, :c, :d, :u, "
                                     ":n, :i, 'S', :fc%4)")
                          .arg(t.centros(), t.codigo(),
                               t.contas ? QStringLiteral(", CODCONTABIL, CDCATEGORIACONTACONTABIL, "
                                                         "D1002_COD_GRUPO_DRE")
                                        : QStringLiteral(", STATUSCCPROJ"),
                               t.contas ? QStringLiteral(", :cont, :cat, :dre")
                                        : QStringLiteral(", :st")));
        insere.bind("e", empresa)
            .bind("c", novo)
            .bind("d", p.paramByName("XDESCRICAO").asString())
            .bind("u", nuloSeVazio(p.paramByName("XCODUSADO")))
            .bind("n", nivelPai + 1)
            .bind("i", simNao(p.paramByName("XINATIVO")))
            .bind("fc", p.paramByName("XFLUXOCAIXA").asInteger());
        dadosDoTipo(insere, t, p);
        insere.exec();
        Sql(c, QStringLiteral("insert into %1 (CODEMPRESA, %2, %3, CODARVORE, ULTCODGERADO) "
                              "values (:e, :p, :c, :a, :n)")
                   .arg(t.filhos(), t.pai(), t.filho()))
            .bind("e", empresa)
            .bind("p", *pai)
            .bind("c", novo)
            .bind("a", arvore)
            .bind("n", numero)
            .exec();
        atualizaAnalitica(c, t, empresa, *pai);
        resultado.setAsInteger(novo);
        return 0;
    });
}

// CAD_ALTERACENTROCUSTOS: the end of an edit under the record lock
// (CAD_LOCKCC...): the centre this session locked, found by its internal
// code, takes the description, code used, flags and (accounts)
// accounting data given, as long as it still has the tree code
// XCODARVORE. xResultado -2 (nothing written) when no centre with that
// tree code is held locked by this session: it is gone, or the code now
// names another centre; -1 when another centre of the tree has the code
// used (its own code is no conflict), else 1. Making a centre inactive
// makes its whole sub-tree inactive, and active again likewise.
void alteraCentroCustos(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorNome(p.paramByName("XCENTROCUSTOS").asString());
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    db::Param& resultado = p.paramByName("XRESULTADO");
    naTransacao(c, [&] {
        const std::optional<qint64> centro =
            centroPorArvore(c, t, empresa, p.paramByName("XCODARVORE").asString());
        // Locks go with their centres, so a lock held on the centre the
        // tree code names now is the lock taken on it when it had it.
        if (!centro || !detemBloqueio(c, t.centros(), chaveBloqueio(empresa, *centro))) {
            resultado.setAsInteger(-2);
            return 0;
        }
        if (codigoUsadoEmUso(c, t, empresa, p.paramByName("XCODUSADO").asString(), *centro)) {
            resultado.setAsInteger(-1);
            return 0;
        }
        const QVariant inativo = simNao(p.paramByName("XINATIVO"));
        const QVariant antes =
            Sql(c, QStringLiteral("select INATIVO from %1 where CODEMPRESA = :e and %2 = :c")
                       .arg(t.centros(), t.codigo()))
                .bind("e", empresa)
                .bind("c", *centro)
                .scalar();
        Sql altera(c,
                   QStringLiteral("update %1 set DESCRICAO = :d, CODUSADO = :u, FLUXOCAIXA = :fc%3 "
                                  "where CODEMPRESA = :e and %2 = :c")
                       .arg(t.centros(), t.codigo(),
                            t.contas ? QStringLiteral(", CODCONTABIL = :cont, "
                                                      "CDCATEGORIACONTACONTABIL = :cat, "
                                                      "D1002_COD_GRUPO_DRE = :dre")
                                     : QStringLiteral(", STATUSCCPROJ = :st")));
        altera.bind("d", p.paramByName("XDESCRICAO").asString())
            .bind("u", nuloSeVazio(p.paramByName("XCODUSADO")))
            .bind("fc", p.paramByName("XFLUXOCAIXA").asInteger())
            .bind("e", empresa)
            .bind("c", *centro);
        dadosDoTipo(altera, t, p);
        altera.exec();
        const QList<qint64> centros =
            inativo != antes ? subArvore(c, t, empresa, *centro) : QList<qint64>{*centro};
        Sql inativa(c,
                    QStringLiteral("update %1 set INATIVO = :i where CODEMPRESA = :e and %2 = :c")
                        .arg(t.centros(), t.codigo()));
        for (qint64 cc : centros)
            inativa.bind("i", inativo).bind("e", empresa).bind("c", cc).exec();
        resultado.setAsInteger(1);
        return 0;
    });
}

// Every table that refers to a centre of the tree by company and internal
// code: while one row of any of them names one of `centros`, they stay.
// Accounts: bookings, order headers and the suppliers' default account;
// projects: bookings, order headers and lines (items and services), saved
// and in-progress apportionments, stock movements, sales and work orders
// and the suppliers' default project.
bool temPendencias(db::Connection& c, const Tipo& t, qint64 empresa, const QList<qint64>& centros) {
    static const char* const contas[][2] = {{"LANCAMENTOREALIZADO", "CODCCCONTAS"},
                                            {"OC", "CODCCCONTAS"},
                                            {"FORNECEDOR", "CODCCCONTAS"}};
    static const char* const projetos[][2] = {{"LANCAMENTOPROJETO", "CODCCPROJETOS"},
                                              {"OC", "CODCCPROJETOS"},
                                              {"ITENSOC", "CODCCPROJETOS"},
                                              {"ITENSOCSERVICO", "CODCCPROJETOS"},
                                              {"RATEIO_DOCUMENTO", "CODCCPROJETOS"},
                                              {"TEMP_RATEIO_DOCUMENTO", "CODCCPROJETOS"},
                                              {"MOVSTQ", "CODCCPROJETOS"},
                                              {"PEDIDO", "CODCCPROJETOS"},
                                              {"ORDEM", "CODCCPROJETOS"},
                                              {"FORNECEDOR", "CODCCPROJETOS"}};
    QStringList onde;
    const auto adiciona = [&onde](const auto& tabelas) {
        for (const auto& tc : tabelas)
            onde << QStringLiteral("select 1 from %1 where CODEMPRESA = :e and %2 = :c")
                        .arg(QLatin1String(tc[0]), QLatin1String(tc[1]));
    };
    if (t.contas)
        adiciona(contas);
    else
        adiciona(projetos);
    Sql q(c, onde.join(QStringLiteral(" union all ")) + QStringLiteral(" limit 1"));
    for (qint64 cc : centros)
        if (!q.bind("e", empresa).bind("c", cc).scalar().isNull())
            return true;
    return false;
}

// CAD_EXCLUICENTROCUSTOS: deletes the centre with tree code XCODARVORE
// with its whole sub-tree (centres, link rows and their locks).
// xResultado -2 when it does not exist (the root is never deleted: -1);
// -1 when a table refers to a centre of the sub-tree (temPendencias) or
// another running session holds one of them under its edit lock; else 1.
// The parent is analytic again once its last child went.
void excluiCentroCustos(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorNome(p.paramByName("XCENTROCUSTOS").asString());
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    db::Param& resultado = p.paramByName("XRESULTADO");
    naTransacao(c, [&] {
        const std::optional<qint64> centro =
            centroPorArvore(c, t, empresa, p.paramByName("XCODARVORE").asString());
        if (!centro) {
            resultado.setAsInteger(-2);
            return 0;
        }
        const QList<qint64> centros = subArvore(c, t, empresa, *centro);
        if (*centro == 0 || bloqueadoPorOutra(c, t, empresa, centros) ||
            temPendencias(c, t, empresa, centros)) {
            resultado.setAsInteger(-1);
            return 0;
        }
        const QVariant pai =
            Sql(c, QStringLiteral("select %1 from %2 where CODEMPRESA = :e and %3 = :c")
                       .arg(t.pai(), t.filhos(), t.filho()))
                .bind("e", empresa)
                .bind("c", *centro)
                .scalar();
        Sql apagaCentro(c, QStringLiteral("delete from %1 where CODEMPRESA = :e and %2 = :c")
                               .arg(t.centros(), t.codigo()));
        Sql apagaLigacao(c, QStringLiteral("delete from %1 where CODEMPRESA = :e and %2 = :c")
                                .arg(t.filhos(), t.filho()));
        for (qint64 cc : centros) {
            apagaCentro.bind("e", empresa).bind("c", cc).exec();
            apagaLigacao.bind("e", empresa).bind("c", cc).exec();
            apagaBloqueios(c, t.centros(), chaveBloqueio(empresa, cc));
        }
        if (!pai.isNull())
            atualizaAnalitica(c, t, empresa, pai.toLongLong());
        resultado.setAsInteger(1);
        return 0;
    });
}

// CAD_GERACODARVORECCCONTAS / CAD_GERACODARVORECCPROJETOS(XCODEMPRESA,
// XCODARVORE...PAI; out XCODARVORE): the next child's tree code under the
// parent: the parent's code, "." and one more than the highest
// ULTCODGERADO of its children (1 for the first); under the root "0" the
// number alone. NULL when the parent does not exist.
void geraCodArvore(db::Connection& c, db::Params& p, const Tipo& t, const char* parametroPai) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const QString arvorePai = p.paramByName(QString::fromLatin1(parametroPai)).asString();
    const std::optional<qint64> pai = centroPorArvore(c, t, empresa, arvorePai);
    if (!pai)
        return;
    const qint64 proximo =
        Sql(c, QStringLiteral("select coalesce(max(ULTCODGERADO), 0) + 1 from %1 "
                              "where CODEMPRESA = :e and %2 = :p")
                   .arg(t.filhos(), t.pai()))
            .bind("e", empresa)
            .bind("p", *pai)
            .scalar()
            .toLongLong();
    p.paramByName("XCODARVORE")
        .setAsString((*pai == 0 ? QString() : arvorePai + u'.') + QString::number(proximo));
}

// CAD_LOCKCCCONTAS / CAD_LOCKCCPROJETOS(XCODEMPRESA, XCODIGO; out
// XRESULTADO): locks the centre with tree code XCODIGO for this session
// (erpdb/bloqueios.h). 1 taken (or already held by this session), -1
// while another running session holds it, a centre above it or one of
// its sub-tree (a deletion or an inactivation reaches down the tree, so
// a lock covers the centre's whole line), -2 no such centre.
// CAD_UNLOCKCCCONTAS / CAD_UNLOCKCCPROJETOS (same parameters): releases
// this session's lock on it; XRESULTADO 1 when one was held, else 0.
void lockCentro(db::Connection& c, db::Params& p, const Tipo& t, bool toma) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    db::Param& resultado = p.paramByName("XRESULTADO");
    const std::optional<qint64> centro =
        centroPorArvore(c, t, empresa, p.paramByName("XCODIGO").asString());
    if (!centro) {
        resultado.setAsInteger(toma ? -2 : 0);
        return;
    }
    const QString chave = chaveBloqueio(empresa, *centro);
    if (!toma) {
        resultado.setAsInteger(liberaBloqueio(c, t.centros(), chave) ? 1 : 0);
        return;
    }
    // The line is looked at and the lock taken in one transaction, so two
    // sessions cannot each take a lock the other's would refuse.
    const bool tomado = naTransacao(c, [&] {
        const QList<qint64> linha =
            acima(c, t, empresa, *centro) + subArvore(c, t, empresa, *centro);
        return !bloqueadoPorOutra(c, t, empresa, linha) && tomaBloqueio(c, t.centros(), chave, 0);
    });
    resultado.setAsInteger(tomado ? 1 : -1);
}

// The node texts of the active centres (not the root) of the tree
// matching `condicao`, the first registered (lowest internal code) first.
QString selectTextos(const Tipo& t, const QString& condicao) {
    return QStringLiteral("select %1 as TEXTO %2 where f.CODEMPRESA = :e and c.INATIVO = 'Não' "
                          "and (%3) order by c.%4")
        .arg(t.textoNodo(), t.joinCentro(), condicao, t.codigo());
}

// CAD_PESQUISA_CENTROCUSTOS(xTipo, xOrdenacao, xPesquisa, xCodEmpresa;
// out xCentroCustos, xResultado): the node text (as the tree shows it,
// accounts' codes in the company's accounting format) of the active
// centre found by code (xOrdenacao 0: the code used, ignoring case, or
// the tree code as stored or shown) or by description (1: the text as a
// literal part of the description, ignoring case). Several found: the
// first registered, and xResultado 1; one: 0; none: xCentroCustos NULL
// and xResultado 0.
void pesquisaCentroCustos(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorIndice(p.paramByName("XTIPO").asInteger());
    const QString texto = p.paramByName("XPESQUISA").asString();
    p.paramByName("XRESULTADO").setAsInteger(0);
    if (texto.isEmpty())
        return;
    const bool porCodigo = p.paramByName("XORDENACAO").asInteger() == 0;
    Sql q(c, selectTextos(t, porCodigo ? QStringLiteral("ora_upper(c.CODUSADO) = ora_upper(:t) or "
                                                        "f.CODARVORE = :t or %1 = :t")
                                             .arg(t.codigoMostrado())
                                       : QStringLiteral(
                                             "instr(ora_upper(c.DESCRICAO), ora_upper(:t)) > 0")));
    db::Query& r = q.bind("e", p.paramByName("XCODEMPRESA").asInteger()).bind("t", texto).open();
    if (r.eof())
        return;
    p.paramByName("XCENTROCUSTOS").setAsString(r.field(0)->asString());
    r.next();
    p.paramByName("XRESULTADO").setAsInteger(r.eof() ? 0 : 1);
}

// CAD_PESQUISA_CC_AVANCADO(xTipo, xCodCentroCustos, xCodEmpresa; out
// xCentroCustos): the node text of the active centre with that internal
// code; NULL for the root, an inactive or an unknown centre.
void pesquisaCCAvancado(db::Connection& c, db::Params& p) {
    const Tipo t = tipoPorIndice(p.paramByName("XTIPO").asInteger());
    Sql q(c, selectTextos(t, QStringLiteral("c.%1 = :c").arg(t.codigo())));
    db::Query& r = q.bind("e", p.paramByName("XCODEMPRESA").asInteger())
                       .bind("c", p.paramByName("XCODCENTROCUSTOS").asInteger())
                       .open();
    if (!r.eof())
        p.paramByName("XCENTROCUSTOS").setAsString(r.field(0)->asString());
}

// V_ACHA_CCCONTA / V_ACHA_CCPROJETO(XCODEMPRESA, XCODUSADO; out
// XCODCC..., XRESULTADO, XSELECIONAVEL): the active centre with that code
// used (ignoring case, blanks around it ignored): its internal code (-1
// when there is none), XRESULTADO 1 when several share the code (the
// first registered is taken) else 0, and XSELECIONAVEL -1 for the root or
// a synthetic centre, else 1 (0 when none was found).
void achaPorCodUsado(db::Connection& c, db::Params& p, const Tipo& t, const char* saida) {
    Sql centros(c, QStringLiteral("select %1, ANALITICA from %2 where CODEMPRESA = :e and "
                                  "ora_upper(CODUSADO) = ora_upper(:u) and INATIVO = 'Não' "
                                  "order by %1")
                       .arg(t.codigo(), t.centros()));
    db::Query& q = centros.bind("e", p.paramByName("XCODEMPRESA").asInteger())
                       .bind("u", p.paramByName("XCODUSADO").asString().trimmed())
                       .open();
    db::Param& codigo = p.paramByName(QString::fromLatin1(saida));
    if (q.eof()) {
        codigo.setAsInteger(-1);
        p.paramByName("XRESULTADO").setAsInteger(0);
        p.paramByName("XSELECIONAVEL").setAsInteger(0);
        return;
    }
    const qint64 centro = q.field(0)->asInteger();
    const bool analitica = q.field(1)->asString() == QStringLiteral("S");
    codigo.setAsInteger(centro);
    p.paramByName("XSELECIONAVEL").setAsInteger(centro != 0 && analitica ? 1 : -1);
    q.next();
    p.paramByName("XRESULTADO").setAsInteger(q.eof() ? 0 : 1);
}

// F_TROCA_CCCONTAS / F_TROCA_CCPROJETOS(XCODARVORE, XCODCC...NOVO,
// XCODEMPRESA; out XRESULTADO): moves the bookings of the centre with
// tree code XCODARVORE (accounts: LANCAMENTOREALIZADO, projects:
// LANCAMENTOPROJETO) to the centre with the new internal code. -1 when
// either centre does not exist, they are the same, or the new one is the
// root, synthetic or inactive; else the number of bookings moved.
void trocaCentro(db::Connection& c, db::Params& p, const Tipo& t, const char* parametroNovo) {
    const qint64 empresa = p.paramByName("XCODEMPRESA").asInteger();
    const qint64 novo = p.paramByName(QString::fromLatin1(parametroNovo)).asInteger();
    db::Param& resultado = p.paramByName("XRESULTADO");
    naTransacao(c, [&] {
        const std::optional<qint64> atual =
            centroPorArvore(c, t, empresa, p.paramByName("XCODARVORE").asString());
        const bool destinoValido =
            !Sql(c, QStringLiteral("select 1 from %1 where CODEMPRESA = :e and %2 = :c and "
                                   "%2 <> 0 and ANALITICA = 'S' and INATIVO = 'Não'")
                        .arg(t.centros(), t.codigo()))
                 .bind("e", empresa)
                 .bind("c", novo)
                 .scalar()
                 .isNull();
        if (!atual || !destinoValido || *atual == novo) {
            resultado.setAsInteger(-1);
            return 0;
        }
        resultado.setAsInteger(
            Sql(c, QStringLiteral("update %1 set %2 = :n where CODEMPRESA = :e and %2 = :a")
                       .arg(t.lancamentos(), t.codigo()))
                .bind("n", novo)
                .bind("e", empresa)
                .bind("a", *atual)
                .exec());
        return 0;
    });
}

void install(db::Connection& c) {
    const Tipo contas{true}, projetos{false};
    const auto add = [&c](const char* nome, QList<db::RoutineParam> params, db::RoutineBody body) {
        c.addRoutine(
            db::Routine::procedure(QString::fromLatin1(nome), std::move(params), std::move(body)));
    };
    add("CAD_ACHACODIGOCENTROCUSTOS",
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODARVORE", FieldType::String),
         entrada("XCENTROCUSTO", FieldType::String), saida("XCODCCCONTAS", FieldType::String),
         saida("XCODUSADO", FieldType::String)},
        achaCodigoCentroCustos);
    add("CAD_ACHACCUSTOSCODARVORE",
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODARVORE", FieldType::String),
         entrada("XTIPO", FieldType::String), saida("XDESCRICAO", FieldType::String),
         saida("XCODUSADO", FieldType::String), saida("XSTATUSCCPROJ", FieldType::String),
         saida("XINATIVO", FieldType::String), saida("XRESULTADO", FieldType::Integer)},
        achaCCustosCodArvore);
    add("CAD_INCLUICENTROCUSTOS",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCENTROCUSTOS", FieldType::String),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODARVOREPAI", FieldType::String),
         entrada("XDESCRICAO", FieldType::String), entrada("XCODUSADO", FieldType::String),
         entrada("XCODARVORE", FieldType::String), entrada("XCODIGO", FieldType::Integer),
         entrada("XFLUXOCAIXA", FieldType::Integer), entrada("XCODCONTABIL", FieldType::String),
         entrada("XCDCATEGORIA", FieldType::String), entrada("XCODDRE", FieldType::Integer),
         entrada("XSTATUSCCPROJ", FieldType::String), entrada("XINATIVO", FieldType::String),
         saida("XRESULTADO", FieldType::Integer)},
        incluiCentroCustos);
    add("CAD_ALTERACENTROCUSTOS",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCENTROCUSTOS", FieldType::String),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODARVORE", FieldType::String),
         entrada("XDESCRICAO", FieldType::String), entrada("XCODUSADO", FieldType::String),
         entrada("XFLUXOCAIXA", FieldType::Integer), entrada("XCODCONTABIL", FieldType::String),
         entrada("XCDCATEGORIA", FieldType::String), entrada("XCODDRE", FieldType::Integer),
         entrada("XSTATUSCCPROJ", FieldType::String), entrada("XINATIVO", FieldType::String),
         saida("XRESULTADO", FieldType::Integer)},
        alteraCentroCustos);
    add("CAD_EXCLUICENTROCUSTOS",
        {entrada("XCODUSUARIO", FieldType::Integer), entrada("XCENTROCUSTOS", FieldType::String),
         entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODARVORE", FieldType::String),
         saida("XRESULTADO", FieldType::Integer)},
        excluiCentroCustos);
    add("CAD_GERACODARVORECCCONTAS",
        {entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODARVORECCCONTASPAI", FieldType::String),
         saida("XCODARVORE", FieldType::String)},
        [contas](db::Connection& c, db::Params& p) {
            geraCodArvore(c, p, contas, "XCODARVORECCCONTASPAI");
        });
    add("CAD_GERACODARVORECCPROJETOS",
        {entrada("XCODEMPRESA", FieldType::Integer),
         entrada("XCODARVORECCPROJETOSPAI", FieldType::String),
         saida("XCODARVORE", FieldType::String)},
        [projetos](db::Connection& c, db::Params& p) {
            geraCodArvore(c, p, projetos, "XCODARVORECCPROJETOSPAI");
        });
    // The lock routines keep the session marked as running while the
    // connection lives.
    const std::shared_ptr<void> viva = sessaoViva(c);
    const QList<db::RoutineParam> lock = {entrada("XCODEMPRESA", FieldType::Integer),
                                          entrada("XCODIGO", FieldType::String),
                                          saida("XRESULTADO", FieldType::Integer)};
    for (const auto& [nome, tipo, toma] : {std::tuple{"CAD_LOCKCCCONTAS", contas, true},
                                           std::tuple{"CAD_LOCKCCPROJETOS", projetos, true},
                                           std::tuple{"CAD_UNLOCKCCCONTAS", contas, false},
                                           std::tuple{"CAD_UNLOCKCCPROJETOS", projetos, false}})
        add(nome, lock,
            [viva, tipo, toma](db::Connection& c, db::Params& p) { lockCentro(c, p, tipo, toma); });
    add("CAD_PESQUISA_CENTROCUSTOS",
        {entrada("XTIPO", FieldType::Integer), entrada("XORDENACAO", FieldType::Integer),
         entrada("XPESQUISA", FieldType::String), entrada("XCODEMPRESA", FieldType::Integer),
         saida("XCENTROCUSTOS", FieldType::String), saida("XRESULTADO", FieldType::Integer)},
        pesquisaCentroCustos);
    add("CAD_PESQUISA_CC_AVANCADO",
        {entrada("XTIPO", FieldType::Integer), entrada("XCODCENTROCUSTOS", FieldType::Integer),
         entrada("XCODEMPRESA", FieldType::Integer), saida("XCENTROCUSTOS", FieldType::String)},
        pesquisaCCAvancado);
    add("V_ACHA_CCCONTA",
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODUSADO", FieldType::String),
         saida("XCODCCCONTAS", FieldType::Integer), saida("XRESULTADO", FieldType::Integer),
         saida("XSELECIONAVEL", FieldType::Integer)},
        [contas](db::Connection& c, db::Params& p) {
            achaPorCodUsado(c, p, contas, "XCODCCCONTAS");
        });
    add("V_ACHA_CCPROJETO",
        {entrada("XCODEMPRESA", FieldType::Integer), entrada("XCODUSADO", FieldType::String),
         saida("XCODCCPROJETOS", FieldType::Integer), saida("XRESULTADO", FieldType::Integer),
         saida("XSELECIONAVEL", FieldType::Integer)},
        [projetos](db::Connection& c, db::Params& p) {
            achaPorCodUsado(c, p, projetos, "XCODCCPROJETOS");
        });
    add("F_TROCA_CCCONTAS",
        {entrada("XCODARVORE", FieldType::String), entrada("XCODCCCONTASNOVO", FieldType::Integer),
         entrada("XCODEMPRESA", FieldType::Integer), saida("XRESULTADO", FieldType::Integer)},
        [contas](db::Connection& c, db::Params& p) {
            trocaCentro(c, p, contas, "XCODCCCONTASNOVO");
        });
    add("F_TROCA_CCPROJETOS",
        {entrada("XCODARVORE", FieldType::String),
         entrada("XCODCCPROJETOSNOVO", FieldType::Integer),
         entrada("XCODEMPRESA", FieldType::Integer), saida("XRESULTADO", FieldType::Integer)},
        [projetos](db::Connection& c, db::Params& p) {
            trocaCentro(c, p, projetos, "XCODCCPROJETOSNOVO");
        });
}

const RoutineSet centroCustos{"centrocustos", install};

} // namespace

} // namespace kovrel::erpdb
