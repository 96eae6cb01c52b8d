/*
 * EditorBase builds a fresh database file in a temporary folder, seeds company, users, people,
 * reference tables and three orders with their lines, then creates the editor's session state on
 * it. That session state is created last from the seeded rows and the company, user and config
 * globals, and is reset before anything it depends on changes. SessaoNaCopia moves the session
 * onto a file copy, and LimpaOrdens empties every order table for tests that build their own
 * orders. EditorFixture::Abre answers the editor's modal dialog with the test's code and cancels
 * it, and Caixas and Mensagens read what the scripted dialogs recorded.
 */
#include "editorfixture.h"

#include "host/hosttext.h"
#include "purchasing/editor/fOrdemCompra.h"

#include <QFile>

using kovrel::testing::date;

namespace {

QString arquivo(const QTemporaryDir& d) {
    return d.filePath(QStringLiteral("erp.db"));
}

} // namespace

// Members are initialised in declaration order, and caminho_ reads pasta, so pasta must be
// declared before caminho_ and db.
EditorBase::EditorBase() : caminho_(arquivo(pasta)), db(caminho_) {
    db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Metalúrgica Teste"}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}, {2, "MARIA"}});
    db.rows("PESSOA", {"CODPESSOA", "FANTASIA", "STATUS"},
            {{501, "Aços", "A"}, {502, "Ferragens", "A"}, {601, "Rodonorte", "A"}});
    db.rows("CONDPGTO", {"CODCONDPGTO", "DESCRICAO", "STATUS"},
            {{1, "À vista", "A"}, {2, "30/60 dias", "A"}});
    db.rows("MOEDAS", {"CODMOEDA", "DESCRICAO", "SIMBOLO"}, {{1, "Real", "R$"}});
    db.rows("STATUSOC", {"CODSTATUS", "DESCRICAO"}, {{1, "Em cotação"}, {2, "Aguardando"}});
    db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL"},
            {{1, 212, "Compras", "C.212", 2}});
    db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
            {{1, 10, "Linha", "P.010"}});
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE"}, {{10, "CH-5MM", "Chapa", "CH"}});
    db.rows("ETAPAS", {"CODETAPA", "DESCRICAO"}, {{7, "Pintura"}});
    // An order's lines load only for items its supplier delivers, and a
    // stage by its service code in the company.
    db.rows("FORNECEDORIE",
            {"CODEMPRESA", "CODPESSOA", "CODFAMILIA", "CODIE", "UNIDADEENTRADA", "COEFENTRADA"},
            {{1, 501, 10, "CH-5MM", "CH", 1}, {1, 502, 10, "CH-5MM", "CH", 1}});
    db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"}, {{1, 7, "PINT-01"}});
    // Order 100 is authorised, has a null condition, and totals 120: 10 x 10,00 of CH-5MM plus the
    // 20,00 service, matching its two 60,00 instalments. Order 101, from supplier 502, is fully
    // received and invoiced at 5 x 10,00 = 50. Order 102 is 2 x 10,00 = 20, with 4,00 already paid
    // on its first instalment.
    db.rows("OC",
            {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR", "CODTRANSPORTADORA",
             "CODUSUARIOSOLICITANTE", "CODUSUARIOCOMPRADOR", "CODUSUARIOAUTORIZADOR", "CODCONDPGTO",
             "CODCCCONTAS", "CODCCPROJETOS", "CODMOEDA", "CODSTATUS", "PRAZOFINANCEIRO",
             "DATAAUTORIZACAO", "RESERVA1", "GERARFINANCEIRO", "TOTAL"},
            {{1, 100, date("2013-05-06"), 501, 601, 1, 1, 1, QVariant(), 212, 10, 1, 2,
              date("2013-06-10"), date("2013-05-07"), "R1", "S", 120.0},
             {1, 101, date("2013-05-20"), 502, QVariant(), 2, 1, QVariant(), 1, 212, 10, 1, 2,
              date("2013-06-20"), QVariant(), QVariant(), "S", 50.0},
             {1, 102, date("2013-06-03"), 501, QVariant(), 1, 1, QVariant(), QVariant(), 212, 10, 1,
              2, date("2013-07-01"), QVariant(), QVariant(), "S", 20.0}});
    db.rows("ITENSOC",
            {"CODEMPRESA", "CODOC", "CODFAMILIA", "CODIE", "CODCCPROJETOS", "QTDADE",
             "QTDADERECEBIDA", "QTDADEFATURADA", "PRECO", "IPI", "DESCONTO", "STATUS"},
            {{1, 100, 10, "CH-5MM", 10, 10, 0, 0, 10.0, 0, 0, "A"},
             {1, 101, 10, "CH-5MM", 10, 5, 5, 5, 10.0, 0, 0, "F"},
             {1, 102, 10, "CH-5MM", 10, 2, 0, 0, 10.0, 0, 0, "A"}});
    db.rows("ITENSOCSERVICO",
            {"CODEMPRESA", "CODOC", "CODETAPA", "CODCCPROJETOS", "QTDADE", "QTDADERECEBIDA",
             "QTDADEFATURADA", "PRECO", "STATUS"},
            {{1, 100, 7, 10, 1, 0, 0, 20.0, "A"}});
    db.rows("CONDESPOC", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR", "VALORPAGO"},
            {{1, 100, date("2013-06-10"), 60.0, 0.0},
             {1, 100, date("2013-07-10"), 60.0, 0.0},
             {1, 102, date("2013-07-01"), 10.0, 4.0},
             {1, 102, date("2013-08-01"), 10.0, 0.0}});
    // Only order 100 has payables, one per instalment.
    db.rows("PROGPAGARPROV", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 100, date("2013-06-10"), 60.0}, {1, 100, date("2013-07-10"), 60.0}});
    db.rows("DETALHESITENSOC",
            {"CODEMPRESA", "CODOC", "CODIE", "CODFAMILIA", "CODEVENTO", "PRAZO", "QTDADE"},
            {{1, 100, "CH-5MM", 10, 1, date("2013-06-01"), 10}});
    // These globals are handed to estado_ below, so they must be set before it is created.
    empresa.CodEmpresa = 1;
    kovrel::host::assignHostText(usuario.UserName, QStringLiteral("ADMIN"));
    config.MostraInspecaoOC = 1;
    config.BloqueiaAlteracaoFaturada = 1;
    estado_.emplace(db.connection(), QStringLiteral("mnuOrdemCompra"), empresa, usuario, config);
}

EditorBase::~EditorBase() {
    // The state goes first, before the user and company texts it was built with are cleared for
    // the next test.
    estado_.reset();
    kovrel::host::assignHostText(usuario.UserName, QString());
    kovrel::host::assignHostText(empresa.ArquivoObsOC, QString());
}

kovrel::testing::FixtureDb& EditorBase::SessaoNaCopia() {
    // The session on the original file must be gone before the copy is taken. QFile::copy refuses
    // an existing target, so any earlier copy is removed first. A failed copy is reported, but the
    // session still opens on the path, and db keeps pointing at the original.
    estado_.reset();
    const QString copia = pasta.filePath(QStringLiteral("copia.db"));
    QFile::remove(copia);
    if (!QFile::copy(caminho_, copia))
        ADD_FAILURE() << "no copy of " << caminho_.toStdString();
    copia_ = std::make_unique<kovrel::testing::FixtureDb>(copia);
    estado_.emplace(copia_->connection(), QStringLiteral("mnuOrdemCompra"), empresa, usuario,
                    config);
    return *copia_;
}

void EditorBase::LimpaOrdens() {
    // Deletes only order tables, keeping people, items and reference rows; OC goes last, after
    // everything that names an order.
    db.exec(
        QStringLiteral("delete from ITENSOC; delete from ITENSOCSERVICO; delete from CONDESPOC; "
                       "delete from PROGPAGARPROV; delete from DETALHESITENSOC; delete from OC;"));
}

void EditorFixture::Abre(const std::function<void(TfOrdemCompra&)>& f) {
    // dynamic_cast on a reference throws std::bad_cast if a different dialog is shown. The editor
    // is closed with mrCancel once f returns.
    dialogos.answerModal([&](QDialog& d) {
        auto& editor = dynamic_cast<TfOrdemCompra&>(d);
        f(editor);
        editor.done(kovrel::ui::mrCancel);
        return kovrel::ui::mrNone;
    });
    AbreOrdemCompra();
}

QStringList EditorFixture::Caixas() const {
    return dialogos.messages();
}

// Keeps only boxes with at most one button, leaving out those that offer a choice.
QStringList EditorFixture::Mensagens() const {
    QStringList t;
    for (const auto& m : dialogos.shown())
        if (m.kind == kovrel::ui::ScriptedDialogs::Shown::Message && m.buttons.size() <= 1)
            t << m.text;
    return t;
}
