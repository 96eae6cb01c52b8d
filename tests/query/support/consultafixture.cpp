/*
 * Sets up the in-memory database and global session state shared by the query tests. It seeds
 * customer, invoice, item and contact tables, menu visibility, and per-user menu permissions. It
 * then logs in company 1, user 2 at level 5, and creates the data modules over the connection. The
 * destructor undoes this: it clears the query globals, frees the modules, then drops the login
 * pointers. permiteClientes grants the one permission user 2 lacks in company 1. linhas runs SQL
 * and renders each row as strings.
 */
#include "query/support/consultafixture.h"

#include "db/query.h"
#include "query/model/execucao.h"
#include "query/wizard/estadoconsulta.h"

using kovrel::testing::date;

namespace {
// What the last call of the assistant left, as a fresh program has it: a
// test that enters the designer without going through the assistant's entry
// must not print with an earlier test's group field or columns.
void esqueceChamadaAnterior() {
    GradeConsulta = nullptr;
    DataSetConsulta = nullptr;
    for (QStringList* lista : {&ConfiguracaoConsulta, &ParametrosConsulta, &ColunasFormatadas,
                               &ListaRelatorio, &ListaRelatorioAvancado})
        lista->clear();
    CampoAgrupamento.clear();
}
} // namespace

ConsultaFixture::ConsultaFixture() {
    db.rows("CADCLIENTE", {"CODCLIENTE", "NOME"},
            {{1, "Ana Souza"}, {2, "bruno lima"}, {3, "Carla Dias"}});
    // Invoice 12 names customer 9, which CADCLIENTE lacks. Invoice 20 belongs to company 2.
    db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR", "OBSERVACAO"},
            {{1, 10, 1, date("2024-01-05"), 150.0, "Entrega parcial"},
             {1, 12, 9, date("2024-02-03"), 1000.0, "ABC"},
             {1, 13, 3, date("2024-02-20"), 40.0, "D'Ávila"},
             {2, 20, 1, date("2024-01-10"), 999.0, "outra empresa"}});
    // The empty observation as the ERP writes it.
    kovrel::db::Query grava(&db.connection());
    grava.setSql(
        "insert into NOTAFISCAL (CODEMPRESA, NUMNOTA, CODCLIENTE, DATA, VALOR, OBSERVACAO) "
        "values (1, 11, 2, to_date('20/01/2024', 'dd/mm/yyyy'), 80, '')");
    grava.execSQL();
    db.rows("ITEMNOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "ITEM", "DESCRICAO"},
            {{1, 10, 1, "Parafuso"}, {1, 10, 2, "Porca"}, {2, 11, 1, "Arruela de outra empresa"}});
    db.rows("CONTATOCLIENTE",
            {"CODEMPRESA", "CODCONTATO", "CODCLIENTE", "DATA", "ASSUNTO", "CODNIVEL"},
            {{1, 1, 1, date("2024-01-02"), "Visita", 1},
             {1, 2, 2, date("2024-01-03"), "Proposta", 5},
             {1, 3, 1, date("2024-01-04"), "Cobrança", 9},
             {2, 4, 1, date("2024-01-05"), "Outra empresa", 9}});
    db.rows("ITEMMENU", {"CODIGO", "NOMEITEMMENU"},
            {{1, "mnuVendas"}, {2, "mnuClientes"}, {3, "mnuContatos"}});
    db.rows("TABELA", {"NOMETABELA", "NOMEITEMMENU", "VISIVEL"},
            {{"NOTA", "mnuVendas", 1},
             {"ITEMNOTA", "mnuVendas", 1},
             {"CLIENTE", "mnuClientes", 1},
             {"CONTATOSREALIZADOS", "mnuContatos", 1}});
    // In company 1, user 2 is denied item 2 (mnuClientes, so CLIENTE) and allowed the others.
    // Company 2's row grants item 2.
    db.rows("CONFIGURACAOMENU", {"CODEMPRESA", "CODUSUARIO", "CODITEMMENU", "PERMISSAO"},
            {{1, 2, 1, 1}, {1, 2, 2, 0}, {1, 2, 3, 1}, {2, 2, 2, 1}});

    empresa.CodEmpresa = 1;
    usuario.CodUsuario = 2;
    usuario.CodNivel = 5;
    // The globals point at fixture members, so the destructor must null them before those members
    // are destroyed.
    EmpresaLogada = &empresa;
    UsuarioLogado = &usuario;
    // Runs only after the login pointers are set. The query lists and earlier call state are then
    // cleared so that each test starts empty.
    CriaModulosDados(&db.connection());
    LimpaListasConsulta();
    esqueceChamadaAnterior();
}

ConsultaFixture::~ConsultaFixture() {
    esqueceChamadaAnterior();
    LimpaListasConsulta();
    LiberaModulosDados();
    EmpresaLogada = nullptr;
    UsuarioLogado = nullptr;
}

void ConsultaFixture::permiteClientes() {
    // Changes only the company 1 row for item 2. Company 2's row already grants it.
    db.exec("update CONFIGURACAOMENU set PERMISSAO = 1 where CODEMPRESA = 1 and CODUSUARIO = 2 "
            "and CODITEMMENU = 2");
}

QList<QStringList> ConsultaFixture::linhas(const QString& sql) {
    kovrel::db::Query q(&db.connection());
    AbreConsulta(q, sql);
    QList<QStringList> r;
    for (; !q.eof(); q.next()) {
        QStringList linha;
        for (int i = 0; i < q.fieldCount(); ++i)
            linha << (q.field(i)->isNull() ? QStringLiteral("<null>") : q.field(i)->asString());
        r << linha;
    }
    return r;
}
