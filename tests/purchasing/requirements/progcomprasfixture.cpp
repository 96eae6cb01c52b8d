/*
 * Seeds the test database with two companies, three items, one outsourced stage, two suppliers,
 * the cost-centre and accounts trees, sales orders, OFs and the requirement rows, all dated
 * relative to today. The state-text and lead time are set only when estado is called, which also
 * builds the ERP-wide state and gives related menu entries their levels. Those levels are stored
 * on actions that live on the main form. valor runs a raw query for the assertions, and the
 * destructor drops the ERP state before blanking the company's state text.
 */
#include "progcomprasfixture.h"

#include "db/query.h"
#include "host/hosttext.h"
#include "services/uFENK.h"

#include <QAction>

// Every date goes through dt, which is today plus n days at midnight. Checks such as "order date
// yesterday" or "last 30 days" therefore hold on any run day.
ProgComprasFixture::ProgComprasFixture(const QString& Arquivo) : db(Arquivo) {
    db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "ESTADO"},
            {{1, "Metalúrgica Teste", "SP"}, {2, "Outra", "RJ"}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}, {2, "MARIA"}});
    db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO"}, {{1, "Real", "R$"}});
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO"},
            {{10, "CH-1", "Chapa 1 mm"}, {10, "AA-1", "Arruela"}, {20, "TI-1", "Tinta"}});
    // These prices are what an order line carries as its gross price: 10.5 for CH-1 and 2.0 for
    // AA-1, giving 6 x 2 + 9 x 10.5 = 106.5 in the order tests. CH-1's minimum stock of 4 is what
    // CAD_ACHAIEEMPRESA reports.
    db.rows("EMPRESAIE",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "PRECO", "CODMOEDA", "TIPO", "QTDADEMINSTQ"},
            {{1, 10, "CH-1", 10.5, 1, "C", 4},
             {1, 10, "AA-1", 2.0, 1, "C", 0},
             {1, 20, "TI-1", 30.0, 1, "P", 0}});
    db.rows("ETAPAS", {"CODETAPA", "DESCRICAO", "CUSTO", "LOCAL"},
            {{7, "Pintura", 100, "Externa"}});
    db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"}, {{1, 7, "PINT"}});
    // Project 10 with the used code P.010 is the one the pickers show. Saved order lines are
    // checked for CODCCPROJETOS = 10.
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO", "INATIVO"},
            {{1, 10, "Linha", "P.010", "Não"}});
    // The trees the cost-centre pickers show, and what an order needs to
    // be saved: an accounts centre and a payment condition.
    db.rows("FILHOCCPROJETOS",
            {"CODEMPRESA", "CODCCPROJETOSPAI", "CODCCPROJETOSFILHO", "CODARVORE", "ULTCODGERADO"},
            {{1, 0, 10, "1", 1}});
    // C.2 is a non-analytic parent and C.212 is its analytic child. FILHOCCCONTAS below places 212
    // under 200 in the tree.
    db.rows(
        "CCCONTAS",
        {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL", "INATIVO", "ANALITICA"},
        {{1, 200, "Despesas", "C.2", 1, "Não", "N"}, {1, 212, "Compras", "C.212", 2, "Não", "S"}});
    db.rows("FILHOCCCONTAS",
            {"CODEMPRESA", "CODCCCONTASPAI", "CODCCCONTASFILHO", "CODARVORE", "ULTCODGERADO"},
            {{1, 0, 200, "10", 10}, {1, 200, 212, "10.1", 1}});
    db.rows("CONDPGTO", {"CODCONDPGTO", "DESCRICAO", "STATUS"}, {{1, "À vista", "A"}});
    db.rows("PEDIDO", {"CODEMPRESA", "NUMPEDIDO", "DATA", "PRAZO", "CODCCPROJETOS", "OBS"},
            {{1, 500, dt(-10), dt(10), 10, "Pedido 500"},
             {1, 501, dt(-40), dt(20), QVariant(), "Sem projeto"}});
    // OF 702 has no project; requirement 8 hangs on it.
    db.rows("ORDEM",
            {"CODEMPRESA", "CODORDEM", "TIPO", "DATA", "PRAZO", "PRAZOMONTAGEM", "CODCCPROJETOS",
             "DESCRICAO"},
            {{1, 700, "OF", dt(-5), dt(15), dt(5), 10, "OF 700"},
             {1, 702, "OF", dt(-1), dt(15), dt(5), QVariant(), "OF sem projeto"}});
    // The suppliers' states meet ICMSESTADOS: supplier 501 in PR selling to company state SP gives
    // the 12 seen on prepared lines.
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "STATUS", "ESTADO"},
            {{501, "Aços", "A", "PR"}, {502, "Tintas", "A", "SP"}});
    db.rows("FORNECEDORIE", {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE"},
            {{1, 501, 10, "CH-1"}, {1, 501, 10, "AA-1"}, {1, 502, 20, "TI-1"}});
    db.rows("FORNECEDORETAPA", {"CODEMPRESA", "CODPESSOA", "CODETAPA"}, {{1, 502, 7}});
    db.rows("ICMSESTADOS", {"ORIGEM", "DESTINO", "ALIQUOTA"}, {{"PR", "SP", 12}, {"SP", "SP", 18}});
    // n is a null QVariant, used for every empty column below.
    const QVariant n;
    db.rows("PROGRAMACAOCOMPRAS",
            {"CODPROG", "CODEMPRESA", "CODFAMILIA", "CODIE", "QTDADE", "DATA", "EVENTOGERADOR",
             "TIPODOC", "ATENDIDAPOR", "LIBERADO", "DATALIBERACAO", "DATAGERACAOOC", "OBS"},
            {{1, 1, 10, "CH-1", 5, dt(-10), 500, "P", n, "Não", n, dt(-1), "Urgente"},
             {2, 1, 10, "AA-1", 7, dt(-40), 501, "P", n, "Sim", dt(-5), dt(0), n},
             {3, 1, 10, "CH-1", 3, dt(-5), 700, "OF", 900, "Sim", dt(-20), dt(-30), n},
             {4, 1, 20, "TI-1", 2, dt(-3), 800, "AssTec", n, "Não", n, dt(5), n},
             {5, 1, 10, "CH-1", 4, dt(-2), -1, "M", n, "Não", n, n, n},
             {6, 1, 10, "AA-1", 6, n, 1, n, n, "Não", n, n, n},
             {7, 1, 10, "AA-1", 9, dt(-1), 2, "M", n, "Não", n, n, n},
             {8, 1, 10, "CH-1", 1, dt(-1), 702, "OF", n, "Não", n, n, n},
             {9, 2, 10, "CH-1", 1, dt(-1), -1, "M", n, "Não", n, n, n}});
    db.rows("PROGCOMPRASSERVICO",
            {"CODPROG", "CODEMPRESA", "CODETAPA", "QTDADE", "DATA", "EVENTOGERADOR", "TIPODOC",
             "LIBERADO", "DATALIBERACAO", "DATAGERACAOOC"},
            {{1, 1, 7, 1, dt(-4), 700, "OF", "Sim", dt(-1), dt(1)},
             {2, 1, 7, 2, dt(-6), 1, "M", "Não", n, n}});
}

ProgComprasFixture::~ProgComprasFixture() {
    // The ERP state is released first. The state text that estado assigned is then blanked, so
    // nothing of it outlives the test.
    estado_.reset();
    kovrel::host::assignHostText(empresa.Estado, QString());
}

// Company state SP and lead time 15 are set before the state is built, so the state sees them.
// emplace replaces any state from an earlier call, which lets a test reopen at another level.
void ProgComprasFixture::estado(int nivel) {
    kovrel::host::assignHostText(empresa.Estado, QStringLiteral("SP"));
    config.LeadTimeCompra = 15;
    estado_.emplace(db.connection(), QStringLiteral("mnuProgramacaoCompras"), empresa, usuario,
                    config);
    estado_->nivel(nivel);
    // this-> picks the member function, since the parameter named nivel hides it.
    for (const char* entrada : {"mnuOrdemCompra", "mnuConsultaPrecos", "mnuSolicitacaoCompras"})
        this->nivel(QString::fromLatin1(entrada), 2);
}

// Reuses the main form's action with that object name, or creates one parented to the main form so
// it is owned and found by the next lookup. The level goes into the dynamic "Tag" property.
void ProgComprasFixture::nivel(const QString& entrada, int nivel) {
    QAction* a = fFENK->findChild<QAction*>(entrada);
    if (!a) {
        a = new QAction(fFENK);
        a->setObjectName(entrada);
    }
    a->setProperty("Tag", nivel);
}

QVariant ProgComprasFixture::valor(const QString& sql) {
    kovrel::db::Query q(&db.connection());
    // The SQLite dialect passes native syntax such as || and group_concat through as written.
    q.setDialect(kovrel::db::SqlDialect::Sqlite);
    q.setSql(sql);
    q.open();
    // An empty result gives a null QVariant, which callers test with isNull, for example for a
    // cleared ATENDIDAPOR.
    return q.eof() ? QVariant() : q.field(0)->value();
}
