/*
 * Tests TrataErro: which message boxes it shows and in what order, what it writes to the error
 * log, and when it rolls back. TrataErroTeste points ConfigSistema at its own config, captures the
 * log in a temporary folder and replaces the dialogs with CaixasGravadas. CaixasGravadas records
 * each box and whether dmDados still had a transaction open at that moment. The trata helper
 * passes fixed screen, control and unit names so the log lines can be checked. TfTeste and
 * SlotGuardado reach the same path through a button handler wired by LigaTrataErro.
 */
#include "ambienteerp.h"
#include "datamodules/dmDados.h"
#include "db/common/errors.h"
#include "logerro.h"
#include "services/uErro.h"
#include "services/uErroOracle.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/scripteddialogs.h"

#include <QPushButton>
#include <functional>
#include <stdexcept>

namespace {

using kovrel::db::DatabaseError;
using kovrel::ui::MsgDlgType;
using kovrel::ui::ScriptedDialogs;

const QString kAviso = QStringLiteral(
    "O FENKWin encontrou um erro na execução do programa.\rApós clicar em Fechar você vai receber "
    "outra mensagem.\rAnote o texto e, se necessário, entre em contato com a RULO.");
const QString k20135 =
    QStringLiteral("O Histórico Padrão de Emissão de Títulos não está cadastrado!");

// Scripted boxes that also note whether the shared transaction was still
// open when each box came up.
class CaixasGravadas : public ScriptedDialogs {
public:
    int message(const kovrel::ui::MessageRequest& request) override {
        // The state is captured before delegating, so transacaoAberta holds one entry per box, in
        // the same order as shown(). Checking dmDados first keeps this working after the data
        // modules are freed.
        transacaoAberta << (dmDados && dmDados->EmTransacao());
        return ScriptedDialogs::message(request);
    }
    QStringList textos() const {
        QStringList out;
        for (const Shown& s : shown())
            out << s.text;
        return out;
    }
    QList<bool> transacaoAberta;
};

class TrataErroTeste : public EstadoERP {
protected:
    // The tests change settings such as ErroDetalhado on this value-initialized config.
    // ConfigSistema is reset to nullptr afterwards so it never outlives the fixture.
    TrataErroTeste() { ConfigSistema = &config; }
    ~TrataErroTeste() override { ConfigSistema = nullptr; }

    void trata(const kovrel::Exception& e, bool semAviso = false, bool desfaz = false) {
        TrataErro(e, semAviso, desfaz, QStringLiteral("fOrdemCompra"), QStringLiteral("btSalvar"),
                  QStringLiteral("uOrdemCompra"));
    }
    // The entry's line that starts with the label.
    QString noLog(const QString& rotulo) const {
        for (const QString& l : log.linhas())
            if (l.startsWith(rotulo))
                return l.mid(rotulo.size());
        // A visible "<nada>" makes a missing label fail the comparison clearly, instead of
        // matching an empty expectation.
        return QStringLiteral("<nada>");
    }
    void grava(int codigo) {
        db.exec(QStringLiteral("insert into USUARIO (CODUSUARIO, USERNAME) values (%1, 'U%1')")
                    .arg(codigo));
    }

    TConfigSistema config{};
    LogErroTemporario log;
    CaixasGravadas caixas;
};

TEST_F(TrataErroTeste, AMappedRefusalShowsItsTextAloneAndLogsIt) {
    // Only the first line of the database text counts as the exception's message. The ORA-06512
    // line is written to the log as a line of its own, which is the + 1 in the expected line
    // count. ORA-20135 maps to k20135, shown with no generic notice.
    trata(DatabaseError(QStringLiteral("ORA-20135: sem histórico\nORA-06512: at line 3")));

    ASSERT_EQ(caixas.shown().size(), 1);
    const auto& caixa = caixas.shown().front();
    EXPECT_EQ(caixa.text, k20135);
    EXPECT_EQ(caixa.type, MsgDlgType::Error);
    EXPECT_EQ(caixa.caption, QStringLiteral("FENKWin"));

    EXPECT_EQ(noLog(QStringLiteral("Formulario ativo.....: ")), QStringLiteral("fOrdemCompra"));
    EXPECT_EQ(noLog(QStringLiteral("Controle ativo.......: ")), QStringLiteral("btSalvar"));
    EXPECT_EQ(noLog(QStringLiteral("Unidade com o erro...: ")), QStringLiteral("uOrdemCompra"));
    EXPECT_EQ(noLog(QStringLiteral("Tipo de Exceção......: ")), QStringLiteral("EDBEngineError"));
    EXPECT_EQ(noLog(QStringLiteral("Mensagem da Exceção..: ")),
              QStringLiteral("ORA-20135: sem histórico"));
    EXPECT_EQ(noLog(QStringLiteral("Mensagem do FENK.....: ")), k20135);
    EXPECT_EQ(log.linhas().size(), 8 + 10 + 1); // the message's second line stands on its own
}

TEST_F(TrataErroTeste, AnUnmappedErrorGetsTheGenericNoticeFirstUnlessSilenced) {
    // The notice is message 17 of the screen itself.
    traducoes({{"fOrdemCompra", "17", "PT-BR", "", "Erro inesperado.<enter>Anote a mensagem."}});
    struct Caso {
        const char* nome;
        bool semAviso;
        QStringList textos;
    };
    const QString propria = QStringLiteral("ORA-01403: no data found");
    const Caso casos[] = {
        {"with notice", false, {QStringLiteral("Erro inesperado.\rAnote a mensagem."), propria}},
        {"silenced", true, {propria}},
    };
    for (const Caso& c : casos) {
        caixas.clear();
        trata(DatabaseError(propria), c.semAviso);
        EXPECT_EQ(caixas.textos(), c.textos) << c.nome;
        EXPECT_EQ(noLog(QStringLiteral("Mensagem do FENK.....: ")), propria) << c.nome;
    }
}

// An engine error: the notice, then what happened in Portuguese; the log
// keeps the engine's own text.
TEST_F(TrataErroTeste, AnEngineErrorReadsInPortugueseAndTheLogKeepsItsOwnText) {
    const QString propria = QStringLiteral("database or disk is full");
    const QString texto =
        QStringLiteral("O disco ou o banco de dados está cheio: nada foi gravado.");
    trata(DatabaseError(propria));
    // There are two boxes, the notice first and the Portuguese text second. The log keeps the
    // engine's text as the exception's message and the Portuguese one as the message shown.
    ASSERT_EQ(caixas.textos().size(), 2);
    EXPECT_EQ(caixas.textos().back(), texto);
    EXPECT_EQ(noLog(QStringLiteral("Mensagem da Exceção..: ")), propria);
    EXPECT_EQ(noLog(QStringLiteral("Mensagem do FENK.....: ")), texto);
}

TEST_F(TrataErroTeste, TheNoticeReadsAsWrittenWithoutATranslation) {
    // With no row 17 for the screen, the notice is kAviso exactly as written, followed by
    // EConvertError's own text.
    trata(kovrel::EConvertError(QStringLiteral("'x' não é um número")));
    EXPECT_EQ(caixas.textos(), (QStringList{kAviso, QStringLiteral("'x' não é um número")}));
    EXPECT_EQ(noLog(QStringLiteral("Tipo de Exceção......: ")), QStringLiteral("EConvertError"));
}

// The notice names the button the user reads under it.
TEST_F(TrataErroTeste, TheNoticeNamesItsOwnButton) {
    trata(kovrel::EConvertError(QStringLiteral("'x' não é um número")));
    ASSERT_FALSE(caixas.shown().isEmpty());
    const auto& aviso = caixas.shown().constFirst();
    ASSERT_EQ(aviso.buttons.size(), 1);
    // The accelerator '&' is removed before matching, so the notice has to name the button as it
    // is displayed.
    const QString botao = QString(aviso.buttons[0]).remove(u'&');
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("Após clicar em ") + botao + u' '))
        << aviso.text.toStdString() << " / " << botao.toStdString();
}

// A screen that hands a business refusal over with the notice allowed:
// the refusal's own text alone, and the log entry all the same.
TEST_F(TrataErroTeste, ARefusalNeverGetsTheNoticeButIsLogged) {
    // semAviso is passed as false on purpose: even with the notice allowed, an Erro shows only its
    // own text.
    trata(Erro(QStringLiteral("Saldo insuficiente")), false);
    EXPECT_EQ(caixas.textos(), QStringList{QStringLiteral("Saldo insuficiente")});
    EXPECT_EQ(noLog(QStringLiteral("Tipo de Exceção......: ")), QStringLiteral("Erro"));
    EXPECT_EQ(noLog(QStringLiteral("Mensagem do FENK.....: ")),
              QStringLiteral("Saldo insuficiente"));
}

TEST_F(TrataErroTeste, DetailsFollowTheMessageOnlyWhenErroDetalhadoIsOne) {
    // With ErroDetalhado 1, two "\r" follow the text, then the screen with its unit in parentheses
    // and the active control. Both 0 and 2 give the bare text, so only the exact value 1 turns the
    // details on.
    const QString detalhado = k20135 + QStringLiteral("\r\rFormulário: fOrdemCompra "
                                                      "(uOrdemCompra)\rControle Ativo: btSalvar");
    struct Caso {
        int erroDetalhado;
        QString texto;
    };
    const Caso casos[] = {{1, detalhado}, {0, k20135}, {2, k20135}};
    for (const Caso& c : casos) {
        caixas.clear();
        config.ErroDetalhado = c.erroDetalhado;
        trata(DatabaseError(QStringLiteral("ORA-20135: x")));
        EXPECT_EQ(caixas.textos(), QStringList{c.texto}) << c.erroDetalhado;
    }
}

TEST_F(TrataErroTeste, ATranslationOfTheDetailsNeverReplacesTheErrorsOwnText) {
    // Row 18 of "fFENK" reshapes the details block: its marks receive the screen, unit and control
    // names, and "<enter>" becomes "\r". The error's own text still leads. With semAviso true,
    // this detailed box is the only one.
    traducoes({{"fFENK", "18", "PT-BR", "", "<enter><enter>Tela: @@1(@@2Campo: @@3"}});
    config.ErroDetalhado = 1;
    trata(Erro(QStringLiteral("Pedido bloqueado")), true);
    EXPECT_EQ(caixas.textos(),
              QStringList{QStringLiteral(
                  "Pedido bloqueado\r\rTela: fOrdemCompra (uOrdemCompra)\rCampo: btSalvar")});
}

TEST_F(TrataErroTeste, RollsBackBeforeAnythingIsShownWhenAsked) {
    struct Caso {
        bool desfaz;
        int linhas;
        bool aberta;
    };
    // With desfaz true, both boxes saw a closed transaction and user 1 is gone, so the rollback
    // runs before the first box. With false, the transaction stays open through both boxes, and
    // the row lasts until the loop's closing undo.
    for (const Caso c : {Caso{true, 0, false}, Caso{false, 1, true}}) {
        caixas.clear();
        caixas.transacaoAberta.clear();
        dmDados->IniciaTransacao();
        grava(1);
        trata(DatabaseError(QStringLiteral("ORA-01403: no data found")), false, c.desfaz);
        EXPECT_EQ(caixas.transacaoAberta, (QList<bool>{c.aberta, c.aberta})) << c.desfaz;
        EXPECT_EQ(dmDados->EmTransacao(), c.aberta) << c.desfaz;
        EXPECT_EQ(db.count(QStringLiteral("USUARIO")), c.linhas) << c.desfaz;
        dmDados->DesfazTransacao();
    }
}

TEST_F(TrataErroTeste, RollbackWithoutATransactionStillShowsTheMessage) {
    // Asking for a rollback with no transaction open is harmless: the mapped text is still shown
    // and logged.
    trata(DatabaseError(QStringLiteral("ORA-20135: x")), false, true);
    EXPECT_EQ(caixas.textos(), QStringList{k20135});
    EXPECT_EQ(noLog(QStringLiteral("Mensagem do FENK.....: ")), k20135);
}

TEST_F(TrataErroTeste, AnEarlierUnmappedLookupLeavesNothingForTheNextError) {
    // An earlier MensagemErroOracle call with an unmapped error must not change how the next
    // mapped error is shown.
    MensagemErroOracle(DatabaseError(QStringLiteral("falha de rede")));
    trata(DatabaseError(QStringLiteral("ORA-20135: x")));
    EXPECT_EQ(caixas.textos(), QStringList{k20135});
}

TEST_F(TrataErroTeste, ALogThatCannotBeWrittenRaisesAfterTheMessageWasShown) {
    // The log is pointed at a subfolder the test never creates, so writing fails. The mapped box
    // still appears first, and only then does EErroLog escape TrataErro.
    DefinePastaLogErro(log.pasta.filePath(QStringLiteral("falta/pasta")));
    EXPECT_THROW(trata(DatabaseError(QStringLiteral("ORA-20135: x"))), EErroLog);
    EXPECT_EQ(caixas.textos(), QStringList{k20135});
}

// A screen of the ERP's subsystems, declared the way they declare their
// unit.
class TfTeste : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uTeste")
public:
    // The button is focused so it is the control reported in the log. Q_CLASSINFO "Unidade"
    // supplies the unit name "uTeste".
    TfTeste() : Form(QStringLiteral("fTeste")) {
        btGravar = new QPushButton(QStringLiteral("Gravar"), this);
        btGravar->setObjectName(QStringLiteral("btGravar"));
        btGravar->setFocus();
        LigaTrataErro(*this);
    }
    // A handler that raises.
    void falha(std::function<void()> f) {
        // The click runs the handler through connectHandler. Whatever f throws is caught there and
        // handed to TrataErro instead of reaching the test.
        connectHandler(btGravar, &QPushButton::clicked, [f] { f(); });
        btGravar->click();
    }
    QPushButton* btGravar;
};

class SlotGuardado : public TrataErroTeste {
protected:
    TfTeste form;
};

TEST_F(SlotGuardado, WhatEscapesAHandlerReachesTrataErroWithTheScreensNames) {
    form.falha([] { throw DatabaseError(QStringLiteral("ORA-20135: x")); });
    EXPECT_EQ(caixas.textos(), QStringList{k20135});
    EXPECT_EQ(noLog(QStringLiteral("Formulario ativo.....: ")), QStringLiteral("fTeste"));
    EXPECT_EQ(noLog(QStringLiteral("Controle ativo.......: ")), QStringLiteral("btGravar"));
    EXPECT_EQ(noLog(QStringLiteral("Unidade com o erro...: ")), QStringLiteral("uTeste"));
}

TEST_F(SlotGuardado, OnlyARefusalComesWithoutTheGenericNotice) {
    struct Caso {
        const char* nome;
        std::function<void()> lanca;
        QStringList textos;
    };
    const Caso casos[] = {
        {"Erro",
         [] { throw Erro(QStringLiteral("Pedido bloqueado")); },
         {QStringLiteral("Pedido bloqueado")}},
        {"EConvertError",
         [] { throw kovrel::EConvertError(QStringLiteral("'x' inválido")); },
         {kAviso, QStringLiteral("'x' inválido")}},
        {"std::exception",
         [] { throw std::runtime_error("falhou"); },
         {kAviso, QStringLiteral("falhou")}},
    };
    for (const Caso& c : casos) {
        caixas.clear();
        // A freshly wired screen is built for each case. A std::runtime_error's text shows after
        // the notice, just as EConvertError's does.
        TfTeste tela;
        tela.falha(c.lanca);
        EXPECT_EQ(caixas.textos(), c.textos) << c.nome;
    }
}

TEST_F(SlotGuardado, ALogFailureEndsInTheApplicationsErrorBox) {
    DefinePastaLogErro(log.pasta.filePath(QStringLiteral("falta/pasta")));
    // When the log cannot be written inside a handler, EErroLog ends in a second box after the
    // mapped message. That box is captioned with the application's title.
    form.falha([] { throw DatabaseError(QStringLiteral("ORA-20135: x")); });
    ASSERT_EQ(caixas.shown().size(), 2);
    EXPECT_EQ(caixas.shown()[0].text, k20135);
    EXPECT_TRUE(
        caixas.shown()[1].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")))
        << caixas.shown()[1].text.toStdString();
    EXPECT_EQ(caixas.shown()[1].caption, kovrel::ui::Application::instance().title());
}

} // namespace

#include "trata_erro_test.moc"
