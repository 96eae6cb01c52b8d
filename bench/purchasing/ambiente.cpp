/*
 * Builds an in-memory ERP database for the purchasing benchmarks and hands it out through one
 * process-wide pointer. The constructor seeds the master rows, then the 2000 items with their
 * company price and supplier 501's terms, all in one transaction. Only after the commit does it
 * build the EstadoERP over that connection and the empresa_, usuario_ and config_ members.
 * ordemArmazenada and programacoes add data lazily: the first stores an order only when its number
 * is absent, and the second adds only the requirement rows above the count it last reached.
 * ambiente() dereferences the stored pointer, so defineAmbiente must set it first.
 */
#include "ambiente.h"

#include "db/query.h"
#include "erpdb/database.h"
#include "support/estadoerp.h"

#include <QDate>

namespace kovrel::bench {

namespace {

// Process-wide instance set by defineAmbiente; it is null until then, and ambiente() dereferences
// it as it stands.
AmbienteCompras* ambiente_ = nullptr;

// Number of seeded items. programacoes wraps its item choice inside this range so that every
// requirement names an item that exists.
constexpr int kItens = 2000;

// A native statement run once per row of `rows`.
void porLinha(db::Connection& c, const char* sql, int rows,
              const std::function<void(db::Query&, int)>& bind) {
    // One query is prepared once and run per row, so only its parameters change. Rows are numbered
    // 1..rows for bind, and a count of zero or less executes nothing.
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QString::fromLatin1(sql));
    for (int i = 1; i <= rows; ++i) {
        bind(q, i);
        q.execSQL();
    }
}

} // namespace

QString codigoItem(int i) {
    // Zero-padded to four decimal digits: i = 7 gives IT-0007 and i = 2000 gives IT-2000. The
    // width is a minimum, so 12345 gives IT-12345.
    return QStringLiteral("IT-%1").arg(i, 4, 10, QChar(u'0'));
}

// The database lives only as long as banco_, so every row seeded here goes away with this object.
AmbienteCompras::AmbienteCompras() : banco_(erpdb::openDatabase(QStringLiteral(":memory:"))) {
    db::Connection& c = *banco_;
    // The seed inserts share one transaction, which is committed before EstadoERP is built over
    // the connection.
    c.startTransaction();
    c.executeScript(QStringLiteral(
        "insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL, FANTASIA) values (1, 'Tupi', 'Tupi');"
        "insert into USUARIO (CODUSUARIO, USERNAME) values (1, 'ADMIN');"
        "insert into MOEDAS (CODMOEDA, DESCRICAO, SIMBOLO) values (1, 'Real', 'R$');"
        "insert into PESSOA (CODPESSOA, FANTASIA) values (501, 'Aços Paulista');"
        "insert into CONDPGTO (CODCONDPGTO, DESCRICAO) values (1, 'À vista');"
        "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO) "
        "values (1, 10, 'Projeto', 'P.010');"));
    porLinha(c,
             "insert into IE (CODFAMILIA, CODIE, DESCRICAO, UNIDADE) values (10, :ie, "
             ":descricao, 'PC')",
             kItens, [](db::Query& q, int i) {
                 q.paramByName(QStringLiteral("ie")).setAsString(codigoItem(i));
                 q.paramByName(QStringLiteral("descricao"))
                     .setAsString(QStringLiteral("Parafuso sextavado %1 mm").arg(i));
             });
    porLinha(c,
             "insert into EMPRESAIE (CODEMPRESA, CODFAMILIA, CODIE, PRECO, CODMOEDA) values "
             "(1, 10, :ie, :preco, 1)",
             kItens, [](db::Query& q, int i) {
                 q.paramByName(QStringLiteral("ie")).setAsString(codigoItem(i));
                 // Precedence makes this 1 + (i % 50) * 0.25: i = 7 gives 2.75, and prices run
                 // from 1 to 13.25.
                 q.paramByName(QStringLiteral("preco")).setAsFloat(1 + i % 50 * 0.25);
             });
    // Every item gets the same supplier terms: price 2.5, entry unit PC, coefficient 1 and IPI 5.
    porLinha(c,
             "insert into FORNECEDORIE (CODEMPRESA, CODPESSOA, CODFAMILIA, CODIE, PRECO, "
             "UNIDADEENTRADA, COEFENTRADA, IPI) values (1, 501, 10, :ie, 2.5, 'PC', 1, 5)",
             kItens, [](db::Query& q, int i) {
                 q.paramByName(QStringLiteral("ie")).setAsString(codigoItem(i));
             });
    c.commit();
    estado_ = std::make_unique<testing::EstadoERP>(c, QStringLiteral("mnuOrdemCompra"), empresa_,
                                                   usuario_, config_);
}

// Defined here, where estadoerp.h gives the complete type, because the header only
// forward-declares EstadoERP and unique_ptr needs the full type to destroy it.
AmbienteCompras::~AmbienteCompras() = default;

int AmbienteCompras::ordemArmazenada(int Linhas) {
    // The order number is derived from the size, so each size has its own order: 125 lines gives
    // order 1125.
    const int numero = 1000 + Linhas;
    db::Connection& c = *banco_;
    db::Query existe(&c);
    existe.setDialect(db::SqlDialect::Sqlite);
    existe.setSql(QStringLiteral("select count(*) from OC where CODEMPRESA = 1 and CODOC = :oc"));
    existe.paramByName(QStringLiteral("oc")).setAsInteger(numero);
    existe.open();
    // The order is already stored, so repeated benchmark setups for the same size reuse it without
    // writing again.
    if (existe.field(0)->asInteger() > 0)
        return numero;
    // The header and all its lines are written in one transaction.
    c.startTransaction();
    db::Query oc(&c);
    oc.setDialect(db::SqlDialect::Sqlite);
    oc.setSql(QStringLiteral(
        "insert into OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODUSUARIOSOLICITANTE, "
        "CODCONDPGTO, CODCCCONTAS, CODCCPROJETOS, CODMOEDA, PRAZOFINANCEIRO) values (1, :oc, "
        "'2013-03-05 00:00:00', 501, 1, 1, 212, 10, 1, '2013-04-05 00:00:00')"));
    oc.paramByName(QStringLiteral("oc")).setAsInteger(numero);
    oc.execSQL();
    porLinha(c,
             "insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, QTDADE, "
             "PRECO, IPI, ICMS, PRAZOENTREGA, ORIGEMPROGCOMPRAS, ICMSST, BCICMSST, DESCONTO) "
             "values (1, :oc, 10, :ie, 10, :qtdade, :preco, 5, 18, '2013-04-01 00:00:00', '0', "
             "0, 0, 0)",
             Linhas, [numero](db::Query& q, int i) {
                 q.paramByName(QStringLiteral("oc")).setAsInteger(numero);
                 q.paramByName(QStringLiteral("ie")).setAsString(codigoItem(i));
                 q.paramByName(QStringLiteral("qtdade")).setAsFloat(1 + i % 7);
                 q.paramByName(QStringLiteral("preco")).setAsFloat(2.5 + i % 11);
             });
    c.commit();
    return numero;
}

void AmbienteCompras::programacoes(int Linhas) {
    // The list only grows. A request for no more rows than are already present returns and keeps
    // the existing ones.
    if (programacoes_ >= Linhas)
        return;
    // Every kind of row the list unites: sales orders (with their order and
    // its project), work orders, technical assistance and manual rows, at
    // dates around today so that the colour rule has work.
    db::Connection& c = *banco_;
    c.startTransaction();
    const QDate hoje = QDate::currentDate();
    // Sales orders 1..50, each dated i days back with a deadline i days ahead. The "on conflict do
    // nothing" lets a later call run this again without failing on orders already stored.
    porLinha(c,
             "insert into PEDIDO (CODEMPRESA, NUMPEDIDO, DATA, PRAZO, CODCCPROJETOS) values "
             "(1, :n, :data, :prazo, 10) on conflict do nothing",
             50, [&](db::Query& q, int i) {
                 q.paramByName(QStringLiteral("n")).setAsInteger(i);
                 q.paramByName(QStringLiteral("data")).setAsDateTime(hoje.addDays(-i).startOfDay());
                 q.paramByName(QStringLiteral("prazo")).setAsDateTime(hoje.addDays(i).startOfDay());
             });
    db::Query prog(&c);
    prog.setDialect(db::SqlDialect::Sqlite);
    prog.setSql(QStringLiteral(
        "insert into PROGRAMACAOCOMPRAS (CODPROG, CODEMPRESA, CODFAMILIA, CODIE, QTDADE, DATA, "
        "EVENTOGERADOR, TIPODOC, DESCEVENTO, PRAZO, ATENDIDAPOR, LIBERADO, DATALIBERACAO, "
        "DATAGERACAOOC, OBS, USO) values (:id, 1, 10, :ie, :qtdade, :data, :evento, :tipo, "
        ":desc, :prazo, :atendida, :liberado, :dataliberacao, :geracao, :obs, 'Produção')"));
    // Ids continue after the last count reached, so they stay unique: programacoes(100) followed
    // by programacoes(300) inserts ids 101..300.
    for (int i = programacoes_ + 1; i <= Linhas; ++i) {
        // The row kind cycles through 0..3: P rows carry event 1 + i % 50, which matches a sales
        // order seeded above; AssTec and M rows, and the rows with a null type, carry event -1.
        const int tipo = i % 4;
        prog.paramByName(QStringLiteral("id")).setAsInteger(i);
        // 1 + i % kItens stays within the seeded items: i = 1999 gives IT-2000 and i = 2000 wraps
        // to IT-0001.
        prog.paramByName(QStringLiteral("ie")).setAsString(codigoItem(1 + i % kItens));
        prog.paramByName(QStringLiteral("qtdade")).setAsFloat(1 + i % 13);
        prog.paramByName(QStringLiteral("data"))
            .setAsDateTime(hoje.addDays(-(i % 90)).startOfDay());
        prog.paramByName(QStringLiteral("evento")).setAsInteger(tipo == 0 ? 1 + i % 50 : -1);
        prog.paramByName(QStringLiteral("tipo"))
            .setValue(tipo == 0   ? QVariant(QStringLiteral("P"))
                      : tipo == 1 ? QVariant(QStringLiteral("AssTec"))
                      : tipo == 2 ? QVariant(QStringLiteral("M"))
                                  : QVariant());
        prog.paramByName(QStringLiteral("desc"))
            .setAsString(QStringLiteral("Necessidade %1 do estoque mínimo").arg(i));
        prog.paramByName(QStringLiteral("prazo")).setAsDateTime(hoje.addDays(i % 30).startOfDay());
        // Every fifth row is marked as attended, by a value from 2000 to 2039; the others stay
        // null.
        prog.paramByName(QStringLiteral("atendida"))
            .setValue(i % 5 == 0 ? QVariant(qint64(2000 + i % 40)) : QVariant());
        // Rows whose number is not a multiple of 3 are released and get a release date; multiples
        // of 3 get "Não" and a null date.
        prog.paramByName(QStringLiteral("liberado"))
            .setAsString(i % 3 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        prog.paramByName(QStringLiteral("dataliberacao"))
            .setValue(i % 3 ? QVariant(hoje.addDays(-(i % 20)).startOfDay()) : QVariant());
        // Order-generation dates run from 7 days back to 7 days ahead: i % 15 - 7 spans -7..7.
        prog.paramByName(QStringLiteral("geracao"))
            .setAsDateTime(hoje.addDays(i % 15 - 7).startOfDay());
        prog.paramByName(QStringLiteral("obs"))
            .setValue(i % 7 == 0 ? QVariant(QStringLiteral("Urgente: linha parada")) : QVariant());
        prog.execSQL();
    }
    c.commit();
    // The count is recorded only after the commit, and the next call starts from it.
    programacoes_ = Linhas;
}

AmbienteCompras& ambiente() {
    return *ambiente_;
}

void defineAmbiente(AmbienteCompras* a) {
    ambiente_ = a;
}

} // namespace kovrel::bench
