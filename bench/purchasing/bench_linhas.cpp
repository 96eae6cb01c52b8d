// The purchase order's lines in the editor's line table, each against its
// anchor in the same run, with the editor's grid on the table (grade:1)
// or none (grade:0):
// - typing lines: each appended, its fields set as the item dialog sets
//   them and posted, in no particular key order; anchor: the same rows
//   inserted into the same table with one prepared statement;
// - loading a stored order (the table holding the previous order's
//   lines); anchor: the load's own statements and routine calls, its
//   deletes and inserts as plain statements;
// - saving a stored order (mode "A": every line deleted and written again,
//   then each line's stored price and quantity refreshed); anchor: the
//   save's own writes, the same routine calls in one transaction.
// Goals: linear (twice the lines at most 2.3x the time), with the grid at
// most 2x without, a save within 3x its own writes.
#include "../support/medians.h"
#include "ambiente.h"
#include "tabelalinhas.h"

#include "datamodules/dmCompraSQL.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "purchasing/editor/lines/carregalinhas.h"
#include "purchasing/editor/save/gravacaoordemcompra.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/order/uOrdemCompra.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

namespace {

using namespace kovrel;

using bench::itemDaVez;
using bench::TabelaLinhas;

// Fills one row field by field, as the item dialog does, then posts it. Price 2.5 + item % 11 and
// quantity 1 + item % 7 match InsercaoDireta and ordemArmazenada: item 12 gives 3.5 and 6.
void digita(db::Table& t, int item) {
    t.append();
    t.setFieldValue(QStringLiteral("CODIGO"), bench::codigoItem(item));
    t.setFieldValue(QStringLiteral("DESCRICAO"),
                    QStringLiteral("Parafuso sextavado %1 mm").arg(item));
    t.setFieldValue(QStringLiteral("CODFAMILIA"), 10);
    t.setFieldValue(QStringLiteral("UNIDADEENTRADA"), QStringLiteral("PC"));
    t.setFieldValue(QStringLiteral("ORIGEM"), QStringLiteral("ITEM"));
    t.setFieldValue(QStringLiteral("CODOC"), 0);
    // Start of day, the same delivery moment InsercaoDireta writes as a text literal at midnight.
    t.setFieldValue(QStringLiteral("PRAZOENTREGA"), QDate(2013, 4, 1).startOfDay());
    t.setFieldValue(QStringLiteral("PRECO"), 2.5 + item % 11);
    t.setFieldValue(QStringLiteral("QTDADE"), 1 + item % 7);
    t.setFieldValue(QStringLiteral("CODCCPROJETOS"), bench::kCentro);
    t.setFieldValue(QStringLiteral("CODUSADOCCPROJETOS"), QStringLiteral("P.010"));
    t.setFieldValue(QStringLiteral("IPI"), 5);
    t.setFieldValue(QStringLiteral("ICMS"), 18);
    t.setFieldValue(QStringLiteral("ORIGEMPROGCOMPRAS"), QStringLiteral("0"));
    t.setFieldValue(QStringLiteral("ICMSST"), 0);
    t.setFieldValue(QStringLiteral("BCICMSST"), 0);
    t.setFieldValue(QStringLiteral("DESCONTO"), 0);
    // PRECOBRUTO and VALORANTIGO repeat PRECO, and QTDADEANTIGA repeats QTDADE, so typed and
    // inserted rows are alike.
    t.setFieldValue(QStringLiteral("PRECOBRUTO"), 2.5 + item % 11);
    t.setFieldValue(QStringLiteral("VALORANTIGO"), 2.5 + item % 11);
    t.setFieldValue(QStringLiteral("QTDADEANTIGA"), 1 + item % 7);
    // One post per row, so each line is its own write, whereas the anchor executes one prepared
    // insert per row.
    t.post();
}

// Every line typed in turn, then what the grid does once the burst is over.
void digitaTodas(db::Table& tabela, int linhas) {
    for (int k = 0; k < linhas; ++k)
        digita(tabela, itemDaVez(k, linhas));
    // Called once, after the loop, so the grid's deferred work falls inside the timed lambda of
    // BM_LinhasDigitadas.
    QCoreApplication::processEvents();
}

// The same row as one prepared native insert.
struct InsercaoDireta {
    // The query runs on the table's own connection, so it writes into the same table the editor's
    // grid reads.
    explicit InsercaoDireta(db::Table& t) : q(&t.connection()) {
        q.setDialect(db::SqlDialect::Sqlite);
        // The table name is substituted quoted. :preco appears three times and :qtdade twice, so
        // PRECOBRUTO, VALORANTIGO and QTDADEANTIGA take the same bound values as PRECO and QTDADE.
        q.setSql(QStringLiteral(
                     "insert into \"%1\" (CODIGO, DESCRICAO, CODFAMILIA, UNIDADEENTRADA, ORIGEM, "
                     "CODOC, PRAZOENTREGA, PRECO, QTDADE, CODCCPROJETOS, CODUSADOCCPROJETOS, IPI, "
                     "ICMS, ORIGEMPROGCOMPRAS, ICMSST, BCICMSST, DESCONTO, PRECOBRUTO, "
                     "VALORANTIGO, QTDADEANTIGA) values (:codigo, :descricao, 10, 'PC', 'ITEM', "
                     "0, '2013-04-01 00:00:00', :preco, :qtdade, 10, 'P.010', 5, 18, '0', 0, 0, "
                     "0, :preco, :preco, :qtdade)")
                     .arg(t.tableName()));
    }
    // Binds the four varying values for the item, using the same formulas as digita, then
    // executes.
    void insere(int item) {
        q.paramByName(QStringLiteral("codigo")).setAsString(bench::codigoItem(item));
        q.paramByName(QStringLiteral("descricao"))
            .setAsString(QStringLiteral("Parafuso sextavado %1 mm").arg(item));
        q.paramByName(QStringLiteral("preco")).setAsFloat(2.5 + item % 11);
        q.paramByName(QStringLiteral("qtdade")).setAsFloat(1 + item % 7);
        q.execSQL();
    }
    db::Query q;
};

// ------------------------------------------------------------ typing

void BM_LinhasDigitadas(benchmark::State& state) {
    // range(0) chooses the grid and range(1) the number of lines.
    const int n = int(state.range(1));
    TabelaLinhas l(state.range(0) != 0);
    double cpu = 0;
    for (auto _ : state) {
        // Each round types into an empty table. The emptying lies outside the lambda passed to
        // timePart.
        l.esvazia();
        bench::timePart(state, cpu, [&] { digitaTodas(l.tabela, n); });
    }
    // Checked once, after the loop, on the table and grid as the last round left them.
    if (l.tabela.recordCount() != n || (state.range(0) && l.grade.rowCount() != n))
        state.SkipWithError("the table or the grid misses lines");
    // The time accumulated in cpu by timePart is reported as the cpu_ms counter.
    state.counters["cpu_ms"] = cpu;
}

void BM_LinhasInseridas(benchmark::State& state) {
    const int n = int(state.range(0));
    // Always without the grid: this anchor measures the inserts alone.
    TabelaLinhas l(false);
    double cpu = 0;
    for (auto _ : state) {
        l.esvazia();
        // A fresh prepared query each round, built outside the timed lambda, so its preparation is
        // not counted.
        InsercaoDireta insercao(l.tabela);
        bench::timePart(state, cpu, [&] {
            for (int k = 0; k < n; ++k)
                insercao.insere(itemDaVez(k, n));
        });
    }
    state.counters["cpu_ms"] = cpu;
}

// ----------------------------------------------------------- loading

struct OrdemCarregada {
    explicit OrdemCarregada(int linhas, bool comGrade)
        : numero(bench::ambiente().ordemArmazenada(linhas)), l(comGrade) {
        // The header values repeat the OC row that ordemArmazenada inserts: supplier, centre 10,
        // cost centre 212, payment condition 1 and requesting user 1.
        ordem = CriaOrdemCompra();
        ordem->CodEmpresa = 1;
        ordem->CodOC = numero;
        ordem->CodFornecedor = bench::kFornecedor;
        ordem->CodCCProjetos = bench::kCentro;
        ordem->CodCCContas = 212;
        ordem->CodCondPgto = 1;
        ordem->CodUsuarioSolicitante = 1;
        // The dates go in as text through the host helper.
        host::assignHostText(ordem->Data, QStringLiteral("05/03/2013"));
        host::assignHostText(ordem->PrazoFinanceiro, QStringLiteral("05/04/2013"));
        // The first load runs in the constructor, so in every timed round the table already holds
        // the order's lines when carrega replaces them.
        carrega();
    }
    // The order made by CriaOrdemCompra is released here, tying it to this object's life.
    ~OrdemCarregada() { LiberaOrdemCompra(ordem); }
    // The order number is passed as text.
    void carrega() { GeraTabelaTemp(l.tabela, *ordem, QString::number(numero)); }

    int numero;
    TabelaLinhas l;
    TOrdemCompra* ordem = nullptr;
};

void BM_CargaLinhas(benchmark::State& state) {
    const int n = int(state.range(1));
    OrdemCarregada o(n, state.range(0) != 0);
    double cpu = 0;
    for (auto _ : state)
        bench::timePart(state, cpu, [&] {
            o.carrega();
            QCoreApplication::processEvents();
        });
    // Checked once, after the last round.
    if (o.l.tabela.recordCount() != n || (state.range(0) && o.l.grade.rowCount() != n))
        state.SkipWithError("the load misses lines");
    state.counters["cpu_ms"] = cpu;
}

// What the load asks of the databases, without the line table: the
// stored lines, per line its quotation and the code used of its project,
// the old lines deleted and the new ones inserted.
void BM_CargaAncora(benchmark::State& state) {
    const int n = int(state.range(0));
    OrdemCarregada o(n, false);
    // Reuses the data module's stored-lines query, found by name, and the quotation query, so the
    // anchor runs the same statements the load runs.
    db::Query& armazenadas = *dmCompraSQL->FindComponent<db::Query>(QStringLiteral("qTabelaTemp"));
    db::Query& cotacao = *ConsultaCotacao()->qPopulaTempCotacao;
    db::Query apaga(&o.l.tabela.connection());
    apaga.setDialect(db::SqlDialect::Sqlite);
    // The delete empties the whole line table, matching the load's removal of the previous order's
    // lines.
    apaga.setSql(QStringLiteral("delete from \"%1\"").arg(o.l.tabela.tableName()));
    double cpu = 0;
    for (auto _ : state) {
        InsercaoDireta insercao(o.l.tabela);
        bench::timePart(state, cpu, [&] {
            apaga.execSQL();
            // Closing before opening makes every round run the select again rather than reuse an
            // open result.
            armazenadas.close();
            armazenadas.open();
            for (armazenadas.first(); !armazenadas.eof(); armazenadas.next()) {
                cotacao.close();
                // Per stored line, the quotation query is rebound to this order, company 1, family
                // 10 and the line's CODIGO, then reopened.
                cotacao.paramByName(QStringLiteral("xCodOC")).setAsInteger(o.numero);
                cotacao.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
                cotacao.paramByName(QStringLiteral("xCodFamiliaEtapa")).setAsInteger(10);
                cotacao.paramByName(QStringLiteral("xCodigo"))
                    .setAsString(armazenadas.fieldByName(QStringLiteral("CODIGO"))->asString());
                cotacao.open();
                // DoNotOptimize keeps the result in use, so the compiler cannot drop the lookup.
                benchmark::DoNotOptimize(CodUsadoCCProjetos(bench::kCentro));
                // The item number is taken from the row position modulo 1000 and lies within the
                // seeded items.
                insercao.insere(1 + armazenadas.recNo() % 1000);
            }
            armazenadas.close();
        });
    }
    state.counters["cpu_ms"] = cpu;
}

// ------------------------------------------------------------ saving

purchasing::OrdemAGravar gravacao(OrdemCarregada& o, db::Query& armazenadas) {
    // Mode "A" makes the save delete and write again every line, then refresh each line's stored
    // price and quantity.
    purchasing::OrdemAGravar g;
    g.Pai = QStringLiteral("fOrdemCompra");
    g.Modo = QStringLiteral("A");
    g.NumeroOC = QString::number(o.numero);
    g.Ordem = o.ordem;
    g.Cabecalho = {1, 1, {}, false, true, false, false, 0};
    g.AnunciaProgramacaoAtendida = QStringLiteral("Não");
    // g keeps pointers to the line table and the stored-lines query, so both must outlive it; here
    // both outlive each round.
    g.Linhas = &o.l.tabela;
    g.LinhasArmazenadas = &armazenadas;
    g.OrigemProgCompras = [] { return QStringLiteral("0"); };
    return g;
}

// The stored lines as the editor reads them before a save.
void abreArmazenadas(db::Query& q, int numero) {
    q.close();
    // CODIE is aliased as CODIGO, the column name the save loops read from the stored lines.
    q.setSql(QStringLiteral(
        "select i.CODIE as CODIGO, i.CODFAMILIA, 'ITEM' as ORIGEM from ITENSOC i where "
        "i.CODEMPRESA = 1 and i.CODOC = :xCodOC"));
    q.paramByName(QStringLiteral("xCodOC")).setAsInteger(numero);
    q.open();
}

void BM_SalvaOrdem(benchmark::State& state) {
    // Always with the grid, as the editor saves.
    OrdemCarregada o(int(state.range(0)), true);
    db::Query armazenadas(dmDados->Conexao());
    double cpu = 0;
    for (auto _ : state) {
        // Reopened each round, outside the timing, because the previous save rewrote the stored
        // lines.
        abreArmazenadas(armazenadas, o.numero);
        purchasing::OrdemAGravar g = gravacao(o, armazenadas);
        bench::timePart(state, cpu, [&] {
            // The transaction wraps only GravaOrdemCompra; AtualizaValoresAntigos runs after the
            // commit, still inside the timed lambda.
            dmDados->IniciaTransacao();
            purchasing::GravaOrdemCompra(g);
            dmDados->ConfirmaTransacao();
            purchasing::AtualizaValoresAntigos(o.l.tabela, g.CasasDecimaisPreco);
            QCoreApplication::processEvents();
        });
    }
    state.counters["cpu_ms"] = cpu;
}

// The writes a save of the order makes, in one transaction: the header,
// per line the delete, the insert, the coefficient and the supplier's IPI
// rate, then the confirmation and the delivery details.
void BM_SalvaEscritas(benchmark::State& state) {
    // Without the grid: only the writes are measured.
    OrdemCarregada o(int(state.range(0)), false);
    db::Query armazenadas(dmDados->Conexao());
    // The lines as plain rows, read once.
    QList<db::MemoryDataset::Column> colunas;
    // The line table's columns and values are copied once into a MemoryDataset, outside the
    // timing, so the loop reads plain rows.
    for (int f = 0; f < o.l.tabela.fieldCount(); ++f)
        colunas.append({o.l.tabela.field(f)->fieldName(), o.l.tabela.field(f)->dataType(),
                        o.l.tabela.field(f)->size()});
    QList<QVariantList> valores;
    for (o.l.tabela.first(); !o.l.tabela.eof(); o.l.tabela.next()) {
        QVariantList linha;
        for (int f = 0; f < o.l.tabela.fieldCount(); ++f)
            linha.append(o.l.tabela.field(f)->value());
        valores.append(linha);
    }
    db::MemoryDataset linhas(colunas, valores);
    linhas.open();
    // The procedures are looked up once, before any round, and reused for every call.
    const auto cabecalho = purchasing::procedimentoERP("C_ALTERAOC");
    const auto exclui = purchasing::procedimentoERP("C_EXCLUIITEMSERVICOOC");
    const auto inclui = purchasing::procedimentoERP("C_INCLUIITEMSERVICOOC");
    const auto coeficiente = purchasing::procedimentoERP("C_VERIFICACOEFICIENTE");
    const auto confirma = purchasing::procedimentoERP("C_CONFIRMAOC");
    const auto detalhes = purchasing::procedimentoERP("F_CARREGA_DETALHESOC");
    db::Query ipi(dmDados->Conexao());
    ipi.setSql(QStringLiteral("UPDATE fornecedorIE SET ipi =:IPI WHERE codie =:ie AND codfamilia "
                              "=:familia AND codempresa =:empresa AND codpessoa =:fornecedor "));
    double cpu = 0;
    for (auto _ : state) {
        abreArmazenadas(armazenadas, o.numero);
        bench::timePart(state, cpu, [&] {
            dmDados->IniciaTransacao();
            // The same option values as the Cabecalho in gravacao, here with the order number in
            // the third place.
            purchasing::OpcoesCabecalho opcoes{
                1, 1, QString::number(o.numero), false, true, false, false, 0};
            purchasing::PreencheCabecalho(*cabecalho, *o.ordem, opcoes);
            cabecalho->execProc();
            // One delete call per stored line, keyed by company, order, code, family 10 and origin
            // ITEM.
            for (armazenadas.first(); !armazenadas.eof(); armazenadas.next()) {
                exclui->paramByName(QStringLiteral("XCODEMPRESA")).setAsString(QStringLiteral("1"));
                exclui->paramByName(QStringLiteral("XCODOC")).setAsInteger(o.numero);
                exclui->paramByName(QStringLiteral("XCODIGO"))
                    .setAsString(armazenadas.fieldByName(QStringLiteral("CODIGO"))->asString());
                exclui->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(10);
                exclui->paramByName(QStringLiteral("XORIGEM")).setAsString(QStringLiteral("ITEM"));
                exclui->execProc();
            }
            const purchasing::OpcoesLinha linha{1, 1, o.numero, QStringLiteral("0"), 0};
            // Per line: the insert, the coefficient check and the update of the supplier's IPI to
            // 5, all inside the same transaction.
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                purchasing::PreencheLinha(*inclui, linhas, linha);
                inclui->execProc();
                const QString codigo = linhas.fieldByName(QStringLiteral("CODIGO"))->asString();
                coeficiente->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
                coeficiente->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(10);
                coeficiente->paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
                coeficiente->paramByName(QStringLiteral("XCODFORNECEDOR"))
                    .setAsInteger(bench::kFornecedor);
                coeficiente->execProc();
                ipi.paramByName(QStringLiteral("IPI")).setAsFloat(5);
                ipi.paramByName(QStringLiteral("ie")).setAsString(codigo);
                ipi.paramByName(QStringLiteral("familia")).setAsInteger(10);
                ipi.paramByName(QStringLiteral("empresa")).setAsInteger(1);
                ipi.paramByName(QStringLiteral("fornecedor")).setAsInteger(bench::kFornecedor);
                ipi.execSQL();
            }
            // The confirmation takes currency 1, cost centre 212 and project centre 10, the same
            // values ordemArmazenada stored.
            confirma->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(1);
            confirma->paramByName(QStringLiteral("XCODMOEDA")).setAsInteger(1);
            confirma->paramByName(QStringLiteral("XCODOC")).setAsInteger(o.numero);
            confirma->paramByName(QStringLiteral("XCODCCCONTAS")).setAsInteger(212);
            confirma->paramByName(QStringLiteral("XCODCCPROJETOS")).setAsInteger(bench::kCentro);
            confirma->execProc();
            detalhes->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(1);
            detalhes->paramByName(QStringLiteral("XCODEMPRESA")).setAsString(QStringLiteral("1"));
            detalhes->paramByName(QStringLiteral("XCODOC")).setAsString(QString::number(o.numero));
            detalhes->execProc();
            // A single commit closes all of the round's writes.
            dmDados->ConfirmaTransacao();
        });
    }
    state.counters["cpu_ms"] = cpu;
}

// Enough for steady medians on a machine shared with other work.
constexpr int kRepeticoes = 7;

// Every grid setting, 0 and 1, crossed with every size, each repeated kRepeticoes times for its
// median.
BENCHMARK(BM_LinhasDigitadas)
    ->ArgNames({"grade", "linhas"})
    ->ArgsProduct({{0, 1}, bench::sizes({125, 250, 500, 1000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_LinhasInseridas)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({125, 250, 500, 1000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_CargaLinhas)
    ->ArgNames({"grade", "linhas"})
    ->ArgsProduct({{0, 1}, bench::sizes({125, 250, 500, 1000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_CargaAncora)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({125, 250, 500, 1000})})
    ->Apply(bench::manualMedians<kRepeticoes>);
// The saves run at two sizes only, 125 and 500 lines.
BENCHMARK(BM_SalvaOrdem)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({125, 500})})
    ->Apply(bench::manualMedians<kRepeticoes>);
BENCHMARK(BM_SalvaEscritas)
    ->ArgName("linhas")
    ->ArgsProduct({bench::sizes({125, 500})})
    ->Apply(bench::manualMedians<kRepeticoes>);

} // namespace

// What callgrind counts (bench/purchasing/instructions.sh): typing the
// lines into an empty table, after one round to warm the caches.
extern "C" __attribute__((noinline)) void kovrelMeasuredTyping(kovrel::db::Table* tabela,
                                                               int linhas) {
    // With C linkage and noinline it stays a separate symbol under its plain name, so callgrind
    // can count just this call.
    digitaTodas(*tabela, linhas);
}

namespace kovrel::bench {

// A warm-up round fills and empties the table before the measured call types into it again.
int digitacaoOnce(bool comGrade, int linhas) {
    TabelaLinhas l(comGrade);
    digitaTodas(l.tabela, linhas);
    l.esvazia();
    kovrelMeasuredTyping(&l.tabela, linhas);
    // Returns 0 when every typed line is in the table and 1 otherwise.
    return l.tabela.recordCount() == linhas ? 0 : 1;
}

} // namespace kovrel::bench
