/*
 * Builds the shared state for the cost-centre tests. It creates an in-memory or file database
 * holding company 1 and the root centre 0 of both trees, then points the global logged-in company,
 * user and configuration at the fixture's own members. Tests add centres with centro(), set the
 * tree-loading configuration with sobDemanda(), then call carrega() to build a TCentroCustos from
 * the pickers' own statements. nodos() and nodoQueComeca() read the built tree back. The
 * destructor undoes the setup in reverse.
 */
#include "costcentres/centrosfixture.h"

#include "costcentres/tree/sqlarvore.h"
#include "db/query.h"
#include "host/hosttext.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

CentrosFixture::CentrosFixture() : CentrosFixture(QStringLiteral(":memory:")) {}

// Only the two root rows exist at first. Their NIVEL is 0 and ANALITICA is 'N', so both roots
// start synthetic.
CentrosFixture::CentrosFixture(const QString& arquivo) : db(arquivo) {
    db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Ferragens Tupi Ltda"}});
    db.insert("CCCONTAS", {{"CODEMPRESA", 1},
                           {"CODCCCONTAS", 0},
                           {"DESCRICAO", "Centro Custos Contas"},
                           {"CODUSADO", "CCContas"},
                           {"NIVEL", 0},
                           {"ANALITICA", "N"}});
    db.insert("CCPROJETOS", {{"CODEMPRESA", 1},
                             {"CODCCPROJETOS", 0},
                             {"DESCRICAO", "Centro Custos Projetos"},
                             {"CODUSADO", "CCProjetos"},
                             {"NIVEL", 0},
                             {"ANALITICA", "N"}});
    CriaModulosDados(&db.connection());
    empresa.CodEmpresa = 1;
    usuario.CodUsuario = 7;
    // These globals point at the fixture's own members, so the destructor must clear them before
    // those members are destroyed.
    EmpresaLogada = &empresa;
    UsuarioLogado = &usuario;
    ConfigSistema = &config;
}

CentrosFixture::~CentrosFixture() {
    // The two queries made by carrega() are released before the data modules are freed and the
    // globals cleared.
    raiz_.reset();
    linhas_.reset();
    LiberaModulosDados();
    EmpresaLogada = nullptr;
    UsuarioLogado = nullptr;
    ConfigSistema = nullptr;
    // Clears the host text that sobDemanda() may have written, so the on-demand switch does not
    // carry over into the next test.
    kovrel::host::clearHostText(config.ExpandeCCSobDemanda);
}

void CentrosFixture::centro(bool contas, int codigo, int pai, const QString& arvore,
                            const QString& descricao, const QString& usado, int ult,
                            const QString& inativo, int empresaCentro) {
    // The level is one more than the number of dots. For example, "10.1.1" has two dots, so NIVEL
    // is 3, and "7" has none, so NIVEL is 1.
    const int nivel = int(arvore.count(u'.')) + 1;
    db.insert(contas ? "CCCONTAS" : "CCPROJETOS",
              {{"CODEMPRESA", empresaCentro},
               {contas ? "CODCCCONTAS" : "CODCCPROJETOS", codigo},
               {"DESCRICAO", descricao},
               {"CODUSADO", usado},
               {"NIVEL", nivel},
               {"INATIVO", inativo}});
    // When ult is negative, ULTCODGERADO becomes the tree code's last dotted segment as a number.
    // For "10.1.5" that is 5.
    db.insert(contas ? "FILHOCCCONTAS" : "FILHOCCPROJETOS",
              {{"CODEMPRESA", empresaCentro},
               {contas ? "CODCCCONTASPAI" : "CODCCPROJETOSPAI", pai},
               {contas ? "CODCCCONTASFILHO" : "CODCCPROJETOSFILHO", codigo},
               {"CODARVORE", arvore},
               {"ULTCODGERADO", ult >= 0 ? ult : arvore.section(u'.', -1).toInt()}});
    // A centre with children is synthetic.
    db.exec(QStringLiteral("update %1 set ANALITICA = 'N' where CODEMPRESA = %2 and %3 = %4")
                .arg(contas ? "CCCONTAS" : "CCPROJETOS")
                .arg(empresaCentro)
                .arg(contas ? "CODCCCONTAS" : "CODCCPROJETOS")
                .arg(pai));
}

// The switch is stored as the text "1" or "0"; CarregaArvoreCompleta is stored exactly as given.
void CentrosFixture::sobDemanda(bool ligado, int arvoreCompleta) {
    kovrel::host::assignHostText(config.ExpandeCCSobDemanda,
                                 ligado ? QStringLiteral("1") : QStringLiteral("0"));
    config.CarregaArvoreCompleta = arvoreCompleta;
}

// Only the root query is opened here, bound to the new tree's company; the child query is only
// prepared. Both are kept in members so they outlive this call while CarregaArvore reads them.
std::unique_ptr<TCentroCustos> CentrosFixture::carrega(bool contas) {
    auto cc = std::make_unique<TCentroCustos>(nullptr, contas ? "CONTAS" : "PROJETOS");
    raiz_ = std::make_unique<kovrel::db::Query>();
    raiz_->setDatabaseName("vedezu");
    raiz_->setSql(contas ? MontaSQLContas() : MontaSQLProjetos());
    raiz_->paramByName("xCodEmpresa").setAsInteger(cc->EmpresaAtual());
    raiz_->open();
    linhas_ = std::make_unique<kovrel::db::Query>();
    linhas_->setDatabaseName("vedezu");
    linhas_->setSql(contas ? MontaSQLFilhosContas() : MontaSQLFilhosProjetos());
    cc->CarregaArvore(*raiz_, *linhas_);
    return cc;
}

QStringList CentrosFixture::nodos(const TCentroCustos& cc) {
    QStringList t;
    // The iterator walks the tree top-down, item before children, so the list is in display order.
    // The indent comes from counting parents: a grandchild of a top item gets four blanks.
    for (QTreeWidgetItemIterator it(cc.Arvore()); *it; ++it) {
        int nivel = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++nivel;
        t << QString(nivel * 2, u' ') + (*it)->text(0);
    }
    return t;
}

// Searches in the same top-down order, so when several nodes match, the upper one is returned.
QTreeWidgetItem* CentrosFixture::nodoQueComeca(const TCentroCustos& cc, const QString& texto) {
    for (QTreeWidgetItemIterator it(cc.Arvore()); *it; ++it)
        if ((*it)->text(0).startsWith(texto))
            return *it;
    return nullptr;
}

QStringList CentrosFixture::mensagens() const {
    return dialogs.messages();
}
