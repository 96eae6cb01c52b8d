/*
 * Builds, for every test, a database with one company, user 1, five supplier persons, three items
 * of family 10 and the links between them, then opens the ERP state on it for the
 * "mnuConsultaPrecos" screen. Tests add rows for user 1 through item. The destructor drops that
 * state before it clears the e-mail folder setting.
 */
#include "consultafixture.h"

#include "host/hosttext.h"
#include "services/uLogErro.h"

ConsultaFixture::ConsultaFixture() {
    db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Metalúrgica Teste"}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}});
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "STATUS", "EMAIL", "RUA", "CIDADE"},
            {{501, "Aços", "A", "vendas@acos.com.br", "Rua do Aço, 1", "Santo André"},
             {502, "Ferragens", "A", "contato@ferragens-sp.com.br", "Rua A, 2", "São Paulo"},
             {503, "Ferragens", "A", "ferragens@rj.com.br", "Rua B, 3", "Rio de Janeiro"},
             {504, "Inativa", "I", QVariant(), QVariant(), QVariant()},
             {505, "Sem Itens", "A", "semitens@x.com.br", QVariant(), "Campinas"}});
    db.rows("PJ", {"CODPESSOA", "RAZAOSOCIAL", "CGC", "INSCRESTADUAL"},
            {{501, "Aços Ltda", "61.412.110/0001-55", "635.012.447.110"}});
    db.rows("FORNECEDOR", {"CODEMPRESA", "CODPESSOA"},
            {{1, 501}, {1, 502}, {1, 503}, {1, 504}, {1, 505}});
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE", "STATUS"},
            {{10, "AA-1", "Arruela", "PC", "N"},
             {10, "CH-1", "Chapa 1 mm", "CH", "N"},
             {10, "ZZ-9", "Último item", "PC", "N"}});
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"}, {{10, "010", "Chapas"}});
    db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}});
    db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE", "TIPO"},
            {{1, 10, "AA-1", "C"}, {1, 10, "CH-1", "C"}, {1, 10, "ZZ-9", "C"}});
    // OBRIG "Sim" or "Não" sets each link, and only 501's CH-1 link carries its own code, unit and
    // coefficient. The 504 link stays although PESSOA marks 504 with status "I".
    db.rows("FORNECEDORIE",
            {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "OBRIG", "CODITEMFORNECEDOR",
             "UNIDADEENTRADA", "COEFENTRADA"},
            {{1, 501, 10, "CH-1", "Sim", "AC-CH", "KG", 2.0},
             {1, 501, 10, "AA-1", "Sim", QVariant(), QVariant(), QVariant()},
             {1, 502, 10, "CH-1", "Não", QVariant(), QVariant(), QVariant()},
             {1, 503, 10, "AA-1", "Sim", "F-AA", "CX", 100.0},
             {1, 504, 10, "CH-1", "Sim", QVariant(), QVariant(), QVariant()}});
    // The folder is set before emplace, because the state is built with this config.
    kovrel::host::assignHostText(config.PastaEmail, QStringLiteral("/tmp/kovrel-email"));
    // estado_ is optional so it can be built here, after every row exists, and destroyed first in
    // the destructor.
    estado_.emplace(db.connection(), QStringLiteral("mnuConsultaPrecos"), empresa, usuario, config);
}

ConsultaFixture::~ConsultaFixture() {
    // The state goes first, before the folder it was built with is cleared.
    estado_.reset();
    kovrel::host::assignHostText(config.PastaEmail, QString());
}

void ConsultaFixture::item(int Familia, const QString& Codigo, double Qtdade) {
    // CODUSUARIO is fixed to 1, the only user row, so each added item belongs to the user the
    // screen runs as.
    db.insert("TEMP_ITENSCOTAR",
              {{"CODUSUARIO", 1}, {"CODFAMILIA", Familia}, {"CODIE", Codigo}, {"QTDADE", Qtdade}});
}
