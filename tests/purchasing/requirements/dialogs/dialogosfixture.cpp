/*
 * Builds the database shared by the requirement dialog tests. It creates the two requirement
 * tables when the schema lacks them and fills the company, user, families, items, suppliers with
 * lead times, stages, item row 7 and service row 4. Only then does it create the EstadoERP state
 * on that connection. The helpers read back the shown messages, their captions and the quantities
 * of the CH-1 or stage-1 rows.
 */
#include "dialogosfixture.h"

// CREATE TABLE IF NOT EXISTS leaves any existing table as it is. LIBERADO defaults to 'Não' in
// both tables.
DialogosFixture::DialogosFixture() {
    // The requirement tables as the list keeps them (made here only where
    // the schema does not hold them yet).
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PROGRAMACAOCOMPRAS (CODPROG INTEGER NOT NULL PRIMARY KEY, "
        "CODEMPRESA INTEGER NOT NULL, CODFAMILIA INTEGER NOT NULL, CODIE VARCHAR2(25) NOT NULL, "
        "QTDADE NUMBER NOT NULL, DATA DATE, EVENTOGERADOR INTEGER, TIPODOC VARCHAR2(10), "
        "DESCEVENTO VARCHAR2(200), PRAZO DATE, ATENDIDAPOR INTEGER, "
        "LIBERADO VARCHAR2(3) DEFAULT 'Não', DATALIBERACAO DATE, DATAGERACAOOC DATE, "
        "OBS VARCHAR2(500), USO VARCHAR2(20));"
        "CREATE TABLE IF NOT EXISTS PROGCOMPRASSERVICO (CODPROG INTEGER NOT NULL PRIMARY KEY, "
        "CODEMPRESA INTEGER NOT NULL, CODETAPA INTEGER NOT NULL, QTDADE NUMBER NOT NULL, "
        "DATA DATE, EVENTOGERADOR INTEGER, TIPODOC VARCHAR2(10), DESCEVENTO VARCHAR2(200), "
        "ATENDIDAPOR INTEGER, LIBERADO VARCHAR2(3) DEFAULT 'Não', DATALIBERACAO DATE, "
        "DATAGERACAOOC DATE, OBS VARCHAR2(500), USO VARCHAR2(20));"));
    db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Metalúrgica Teste"}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}});
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
            {{10, "CH", "Chapas"}, {20, "TI", "Tintas"}});
    db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}, {1, 20}});
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE", "STATUS"},
            {{10, "CH-1", "Chapa 1 mm", "CH", "N"},
             {10, "CH-2", "Chapa 2 mm", "CH", "N"},
             {20, "TI-1", "Tinta azul", "L", "N"}});
    db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"},
            {{1, 10, "CH-1"}, {1, 10, "CH-2"}, {1, 20, "TI-1"}});
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "FONE"},
            {{501, "Aços", "11 4000-1000"}, {502, "Ferragens", "11 4000-2000"}});
    // CH-1 has two suppliers with lead times 12 and 5. CH-2 has one, with no item code or unit and
    // a lead time of 0.
    db.rows("FORNECEDORIE",
            {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "CODITEMFORNECEDOR",
             "UNIDADEENTRADA", "COEFENTRADA", "LEADTIME"},
            {{1, 501, 10, "CH-1", "AC-CH", "KG", 2.0, 12},
             {1, 502, 10, "CH-1", "AA-9", "PC", 1.0, 5},
             {1, 501, 10, "CH-2", QVariant(), QVariant(), 1.0, 0}});
    db.rows("ETAPAS", {"CODETAPA", "DESCRICAO", "CUSTO", "UNIDADE", "LOCAL"},
            {{1, "Pintura", 100.0, "M2", "Externa"},
             {2, "Solda", 10.0, "H", "Externa"},
             {3, "Montagem", 50.0, "H", "Interna"}});
    db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"},
            {{1, 1, "PINT"}, {1, 2, "SOLD"}, {1, 3, "MONT"}});
    // Row 7 is released on 2024-03-02 and has an order date of 2024-03-10. Tests compare these
    // values directly.
    db.rows(
        "PROGRAMACAOCOMPRAS",
        {"CODPROG", "CODEMPRESA", "CODFAMILIA", "CODIE", "QTDADE", "DATA", "EVENTOGERADOR",
         "TIPODOC", "DESCEVENTO", "PRAZO", "LIBERADO", "DATALIBERACAO", "DATAGERACAOOC", "OBS"},
        {{7, 1, 10, "CH-1", 30.0, kovrel::testing::date("2024-03-01"), 5001, "P",
          "Pedido do cliente", kovrel::testing::date("2024-04-15"), "Sim",
          kovrel::testing::date("2024-03-02"), kovrel::testing::date("2024-03-10"), "Urgente"}});
    db.rows("PROGCOMPRASSERVICO",
            {"CODPROG", "CODEMPRESA", "CODETAPA", "QTDADE", "DATA", "EVENTOGERADOR", "TIPODOC",
             "LIBERADO"},
            {{4, 1, 1, 8.0, kovrel::testing::date("2024-03-05"), 7001, "OF", "Não"}});
    // The state is built last, from the connection, the menu name and the value-initialized
    // empresa, usuario and config members.
    estado_.emplace(db.connection(), QStringLiteral("mnuProgramacaoCompras"), empresa, usuario,
                    config);
}

// Reset in the destructor body, so it runs before any member, including db and dialogos, is
// destroyed.
DialogosFixture::~DialogosFixture() {
    estado_.reset();
}

QStringList DialogosFixture::mensagens() const {
    return dialogos.messages();
}

// Only Message entries count, in the order they were shown.
QStringList DialogosFixture::titulos() const {
    QStringList t;
    for (const auto& m : dialogos.shown())
        if (m.kind == kovrel::ui::ScriptedDialogs::Shown::Message)
            t << m.caption;
    return t;
}

// Both queries order by CODPROG, so the parts come back in code order.
QList<double> DialogosFixture::quantidades(bool Servico) {
    QList<double> q;
    const auto linhas =
        Servico ? db.select(QStringLiteral(
                      "select QTDADE from PROGCOMPRASSERVICO where CODETAPA = 1 order by CODPROG"))
                : db.select(QStringLiteral("select QTDADE from PROGRAMACAOCOMPRAS "
                                           "where CODIE = 'CH-1' order by CODPROG"));
    for (const QVariantList& l : linhas)
        q << l.at(0).toDouble();
    return q;
}
