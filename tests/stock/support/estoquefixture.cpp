/*
 * Fills one fixture database with the shared stock scenario: company, users, currency, people,
 * project, families, items, storage locations, orders, pendencies, purchases, purchase programming
 * and stock movements. Every date is built by dia relative to today, so the time windows the
 * screens use hold on any run day. Both constructors run preenche, one on the default FixtureDb
 * and one on a named file. The last step of preenche builds the EstadoERP on that connection, and
 * the destructor resets it explicitly.
 */
#include "stock/support/estoquefixture.h"

#include "services/uLogErro.h"

using kovrel::testing::FixtureDb;

// Today shifted by `deslocamento` days at hora:minuto. For example, dia(-2, 10) is two days ago at
// 10:00, and dia(5) is five days ahead at midnight.
QDateTime EstoqueFixture::dia(int deslocamento, int hora, int minuto) {
    return QDateTime(QDate::currentDate().addDays(deslocamento), QTime(hora, minuto));
}

EstoqueFixture::EstoqueFixture() {
    preenche();
}

EstoqueFixture::EstoqueFixture(const QString& arquivo) : db(arquivo) {
    preenche();
}

void EstoqueFixture::preenche() {
    db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Metalúrgica Teste"}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}, {2, "MARIA"}});
    db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO"}, {{1, "Real", "R$"}});
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA"}, {{501, "Aços"}, {502, "Ferragens"}});
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
            {{1, 10, "Linha", "P.010"}});
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
            {{10, "010", "Chapas"}, {70, "070", "Conjuntos"}});
    // XX-0 is the only item with STATUS "S", and it is the one the item lists leave out.
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE", "STATUS"},
            {{10, "AA-1", "Arruela", "PC", "N"},
             {10, "CH-1", "Chapa 1 mm", "CH", "N"},
             {70, "CJ-1", "Conjunto 1", "PC", "N"},
             {10, "ZZ-9", "Último item", "PC", "N"},
             {10, "XX-0", "Inativo", "PC", "S"}});
    // TIPO "C" marks bought items and "P" marks CJ-1 as produced. CH-1 gets minimum stock 25.
    db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE", "TIPO", "QTDADEMINSTQ", "PRECO"},
            {{1, 10, "AA-1", "C", 0, 1.0},
             {1, 10, "CH-1", "C", 25, 5.0},
             {1, 70, "CJ-1", "P", 2, 80.0},
             {1, 10, "ZZ-9", "C", 0, 2.0},
             {1, 10, "XX-0", "C", 0, 2.0}});
    // A1 is enabled and available, A2 is available but disabled, and QUA is enabled but has
    // DISPONIVEL 0.
    db.rows("LOCALARMAZENAMENTO",
            {"CODEMPRESA", "CODARMAZENAMENTO", "CODIGO", "HABILITADO", "DISPONIVEL"},
            {{1, 1, "A1", "S", 1}, {1, 2, "A2", "N", 1}, {1, 3, "QUA", "S", 0}});
    // CH-1 totals 127. The available locations A1 and A2 hold 100 + 20 = 120.
    db.rows("EMPRESAIE_ARMAZENAMENTO",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "CODARMAZENAMENTO", "QUANTIDADE"},
            {{1, 10, "CH-1", 1, 100}, {1, 10, "CH-1", 2, 20}, {1, 10, "CH-1", 3, 7}});

    db.rows("PEDIDO",
            {"CODEMPRESA", "NUMPEDIDO", "REFERENCIA", "DATA", "PRAZO", "NUMPEDIDOCLIENTE",
             "CODCCPROJETOS"},
            {{1, 500, "Pedido 500", dia(-10), dia(5), "PC-77", 10},
             {1, 501, "Pedido 501", dia(-3), dia(9), QVariant(), 10}});
    // COEFSAIDA 2 on order 500's line: the commitment of 12 stock units corresponds to 6 in the
    // order's unit.
    db.rows("ITEMPEDIDO",
            {"CODEMPRESA", "NUMPEDIDO", "CODFAMILIA", "CODIE", "UNIDADESAIDA", "COEFSAIDA"},
            {{1, 500, 10, "CH-1", "MC", 2}});
    // OF 700 points at project 99, which has no CCPROJETOS row. OS 800 was due yesterday.
    db.rows("ORDEM",
            {"CODEMPRESA", "CODORDEM", "TIPO", "REFERENCIA", "DATA", "PRAZO", "CODCCPROJETOS"},
            {{1, 700, "OF", "OF 700", dia(-20), dia(40), 99},
             {1, 701, "OF", "OF 701", dia(-20), dia(1), 10},
             {1, 702, "OF", "OF 702", dia(-20), dia(2), 10},
             {1, 703, "OF", "OF 703", dia(-15), dia(10), 10},
             {1, 800, "OS", "OS 800", dia(-5), dia(-1), 10}});
    // Links work orders to sales orders. OF 702 is the only cancelled one.
    db.rows(
        "OFAB", {"CODEMPRESA", "CODORDEM", "NUMPEDIDO", "CANCELADA"},
        {{1, 700, 500, "Não"}, {1, 701, 500, "Não"}, {1, 702, 501, "Sim"}, {1, 703, 501, "Não"}});
    // Produced quantities for CJ-1: OF 700 is at 2 of 10, OF 701 at 5 of 5 (complete), OF 702 at 0
    // of 8, and OF 703 at 0 of 4.
    db.rows(
        "ESTRUTURAOF",
        {"CODEMPRESA", "CODORDEM", "CODFAMILIA", "CODIE", "QTDADEPROG", "QTDADEPROD", "ASSOCIADO"},
        {{1, 700, 70, "CJ-1", 10, 2, "CJ-1"},
         {1, 701, 70, "CJ-1", 5, 5, "CJ-1"},
         {1, 702, 70, "CJ-1", 8, 0, "CJ-1"},
         {1, 703, 70, "CJ-1", 4, 0, "CJ-1"}});
    db.rows("REFUGO", {"CODEMPRESA", "CODREFUGO", "CODORDEM", "CODFAMILIA", "CODIE", "QTDADE"},
            {{1, 1, 700, 70, "CJ-1", 1}});
    // Order 501's pendency has zero shortage and zero commitment. CH-1's commitments add up to 12
    // + 2.5 = 14.5.
    db.rows("PENDENCIA",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE", "EMPENHO"},
            {{1, 10, "CH-1", 500, "P", 6, 12},
             {1, 10, "CH-1", 501, "P", 0, 0},
             {1, 10, "CH-1", 700, "OF", 4, 0},
             {1, 10, "CH-1", 800, "OS", 0, 2.5},
             {1, 70, "CJ-1", 800, "OS", 3, 0}});

    db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR"},
            {{1, 900, dia(-40), 501}, {1, 901, dia(-40), 501}, {1, 902, dia(-8), 502}});
    // Still outstanding: order 900 has 50 − 20 = 30 open, order 901 has none, and order 902 has
    // all 15 open.
    db.rows(
        "ITENSOC",
        {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "QTDADE", "QTDADERECEBIDA", "PRAZOENTREGA"},
        {{1, 900, 10, "CH-1", 50, 20, dia(-3)},
         {1, 901, 10, "CH-1", 10, 10, dia(-30)},
         {1, 902, 10, "CH-1", 15, 0, dia(10)}});
    // Supplier 501 delivers CH-1 in KG, with entry coefficient 12.5.
    db.rows("FORNECEDORIE",
            {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "UNIDADEENTRADA", "COEFENTRADA"},
            {{1, 501, 10, "CH-1", "KG", 12.5}});
    // The programming rows are one per kind: TIPODOC M, P tied to order 500, no type, OF tied to
    // 700, and an M row already attended by purchase 902.
    db.rows("PROGRAMACAOCOMPRAS",
            {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE", "TIPODOC", "EVENTOGERADOR",
             "ATENDIDAPOR"},
            {{1, 1, 10, "CH-1", 5, "M", QVariant(), QVariant()},
             {1, 2, 10, "CH-1", 7, "P", 500, QVariant()},
             {1, 3, 10, "CH-1", 3, QVariant(), QVariant(), QVariant()},
             {1, 4, 10, "CH-1", 100, "OF", 700, QVariant()},
             {1, 5, 10, "CH-1", 50, "M", QVariant(), 902}});

    // Column order shared by every MOVSTQ row below.
    const QStringList mov{"CODSEQ",   "CODEMPRESA",       "CODFAMILIA",    "CODIE",     "ES",
                          "QTDADE",   "PRECOUNITARIOSTQ", "CODMOEDA",      "DOC",       "TIPODOC",
                          "DATAHORA", "CODUSUARIO",       "CODCCPROJETOS", "CODPESSOA", "CODOC"};
    // Document 1 enters 10 + 4 = 14 units at 5.0 on the same minute. Document 3 exits 2 + 1 = 3
    // units at 5.0. Rows 4 and 8 are dated T-200 and T+1.
    db.rows("MOVSTQ", mov,
            {{1, 1, 10, "CH-1", "E", 10, 5.0, 1, 1, "NF", dia(-2, 10), 1, 10, 501, 900},
             {2, 1, 10, "CH-1", "E", 4, 5.0, 1, 1, "NF", dia(-2, 10), 1, 10, 501, 900},
             {3, 1, 10, "CH-1", "E", 3, 7.0, 1, 2, "NF", dia(-30, 8), 2, QVariant(), 502, 902},
             {4, 1, 10, "CH-1", "E", 99, 1.0, 1, 9, "NF", dia(-200, 8), 1, 10, 501, 900},
             {5, 1, 10, "CH-1", "S", 2, 5.0, 1, 3, "OF", dia(-1, 9), 1, 10, QVariant(), QVariant()},
             {6, 1, 10, "CH-1", "S", 1, 5.0, 1, 3, "OF", dia(-1, 9), 1, 10, QVariant(), QVariant()},
             {7, 1, 10, "CH-1", "S", 6, 5.5, 1, 4, "P", dia(-60, 14), 2, QVariant(), QVariant(),
              QVariant()},
             {8, 1, 10, "CH-1", "S", 50, 5.0, 1, 5, "P", dia(1, 14), 2, QVariant(), QVariant(),
              QVariant()},
             {9, 1, 70, "CJ-1", "E", 1, 80.0, 1, 700, "OF", dia(-3, 9), 1, 10, QVariant(),
              QVariant()}});

    // Built last, once every row is in place, over db's connection with the screen name
    // "mnuConciliacaoEstoque" and the fixture's empresa, usuario and config.
    estado_.emplace(db.connection(), QStringLiteral("mnuConciliacaoEstoque"), empresa, usuario,
                    config);
}

EstoqueFixture::~EstoqueFixture() {
    // Runs in the destructor body, so the state is destroyed before any member, db included.
    estado_.reset();
}
