// The result window: the wizard's statement shown under its titles, the
// refused statement's two boxes, the exports (the export library, the
// three local files) and the decision cube of a grouped query with its
// print library.
#include "datamodules/dmDados.h"
#include "datamodules/dmGeralSQL.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "query/exports/tabelaslocais.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/result/UnitResultConsulta.h"
#include "query/result/decisiongrid.h"
#include "query/result/uDecCube.h"
#include "query/support/consultafixture.h"
#include "query/support/impressao.h"
#include "query/wizard/etapasassistente.h"
#include "services/uErroOracle.h"
#include "services/uLogErro.h"
#include "support/doubles_log.h"
#include "support/fulldisk.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "text/format.h"
#include "ui/dbgrid.h"
#include "ui/unitregistry.h"
#include "ui/updownedit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using kovrel::testing::date;
using kovrel::ui::MsgDlgType;
using kovrel::ui::ScriptedDialogs;

// Hex text of an address. The tests compare it with the addresses the doubles record for the
// objects they were passed.
QString endereco(const void* p) {
    return QString::number(reinterpret_cast<quintptr>(p), 16);
}

// The boxes and dialogs of one kind, in the order they closed (a modal
// form closes after what it opened).
QList<ScriptedDialogs::Shown> doTipo(const ScriptedDialogs& d, ScriptedDialogs::Shown::Kind k) {
    // Filters by kind and keeps the order of d.shown().
    QList<ScriptedDialogs::Shown> r;
    for (const auto& s : d.shown())
        if (s.kind == k)
            r << s;
    return r;
}

// Returns each array entry as text; an entry that is not a string becomes empty text.
QStringList textos(const QJsonValue& v) {
    QStringList r;
    for (const QJsonValue& x : v.toArray())
        r << x.toString();
    return r;
}

// The assistant's world with three more invoices of company 1, so that
// customers 1 and 2 buy in both months; user 2 may see the customers.
class JanelaResultado : public ConsultaFixture {
protected:
    JanelaResultado() {
        // Adds invoices 14 to 16 to the fixture's data. The error log goes to a temporary folder
        // so a test can read what was logged.
        permiteClientes();
        db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
                {{1, 14, 1, date("2024-02-10"), 60.0},
                 {1, 15, 2, date("2024-02-11"), 25.5},
                 {1, 16, 1, date("2024-01-30"), 10.0}});
        DefinePastaLogErro(pastaLog.path());
        // The plain query: number and value, titled, sorted by number, with cbUpper set.
        def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.VALOR"};
        def.lbTituloCampo = {"Número", "Valor"};
        def.lbClassificados = {"NOTA.NUMNOTA"};
        def.cbUpper = true;
    }
    ~JanelaResultado() override {
        // foResultConsulta outlives the modal, and the cancel test reads it after mostra returns.
        // The log folder is cleared here because pastaLog, a member, is removed only after this
        // body has run.
        delete foResultConsulta;
        DefinePastaLogErro({});
    }

    // Shows the window for the plain query and runs `age` on it; the
    // answers the window's own dialogs get are queued by `respostas`.
    void mostra(std::function<void(TfoResultConsulta&)> age,
                const std::function<void()>& respostas = {}) {
        // This answer is queued first, so it is the one the result window gets. age runs while the
        // window is shown, and mrNone is returned as the window's result. respostas then queues
        // the answers for the dialogs that age makes the window open.
        dialogos.answerModal([age](QDialog& f) {
            age(dynamic_cast<TfoResultConsulta&>(f));
            return kovrel::ui::mrNone;
        });
        if (respostas)
            respostas();
        VisualizaConsulta(GeraSql(def), def.lbTituloCampo);
    }

    QTemporaryDir pastaLog;
};

// The unit as the module's load starts it and its unload ends it.
class UnidadeIniciada {
public:
    // Registers the unit and starts it, as a module load does, and the destructor shuts it down.
    // Only within this object's lifetime does MostraResultadoConsulta open the window.
    UnidadeIniciada() {
        RegistraUnitResultConsulta(unidades_);
        unidades_.startUp();
    }
    ~UnidadeIniciada() { unidades_.shutDown(); }

private:
    kovrel::ui::UnitRegistry unidades_;
};

TEST_F(JanelaResultado, AvancarDoAssistenteMostraAsLinhasSobOsTitulos) {
    const QString sql = GeraSql(def);
    QStringList titulos;
    int linhas = 0, atual = 0;
    QString memo, dica;
    bool cubo = true;
    // The window exists only while it is shown, so everything is read from inside the answer.
    dialogos.answerModal([&](QDialog& f) {
        auto& r = dynamic_cast<TfoResultConsulta&>(f);
        for (int i = 0; i < r.DBGrid1->columnCount(); ++i)
            titulos << r.DBGrid1->columnTitle(i);
        linhas = r.DBGrid1->rowCount();
        // 7 means the query stands on its last row.
        atual = dmDados->qConsulta->recNo();
        memo = r.Memo1->toPlainText();
        cubo = r.btDecCube->isEnabled() || r.DecisionCube1->isEnabled() ||
               r.DecisionCube2->isEnabled();
        // Entering the grid sets its tooltip to the row count, and the double click on the memo
        // copies the statement to the clipboard.
        r.DBGrid1Enter();
        dica = r.DBGrid1->toolTip();
        r.Memo1DblClick();
        return kovrel::ui::mrNone;
    });
    {
        UnidadeIniciada unidade;
        // What the wizard's "Avançar >>" calls.
        MostraResultadoConsulta(sql, def.lbTituloCampo);
    }

    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].kind, ScriptedDialogs::Shown::Modal);
    EXPECT_EQ(dialogos.shown()[0].formName, "foResultConsulta");
    EXPECT_EQ(dialogos.shown()[0].caption, " FENKWin - Resultado da Consulta");
    EXPECT_EQ(titulos, QStringList({"Número", "Valor"}));
    EXPECT_EQ(linhas, 7); // invoices 10 to 16 of company 1
    EXPECT_EQ(atual, 7) << "the query stands on its last row";
    EXPECT_EQ(memo, sql);
    EXPECT_FALSE(cubo) << "an ungrouped query has no cube";
    EXPECT_EQ(dica, "Total: 7 registro(s)");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sql);
    EXPECT_TRUE(dmDados->qConsulta->active()) << "kept open for the report designer";

    // Once the module unloads, the wizard is back to its notice.
    dmDados->qConsulta->close();
    // The query is closed first, so the second call can be seen to leave it closed. With the unit
    // shut down, this call shows a message instead of the window.
    MostraResultadoConsulta(sql, def.lbTituloCampo);
    ASSERT_EQ(dialogos.shown().size(), 2);
    EXPECT_EQ(dialogos.shown()[1].kind, ScriptedDialogs::Shown::Message);
    EXPECT_FALSE(dmDados->qConsulta->active());
}

TEST_F(JanelaResultado, ColunasCabemOTituloEOsValores) {
    // One seven-digit value adds an eighth row, and titles of one character and of many characters
    // test the widths at both ends.
    db.rows("NOTAFISCAL", {"CODEMPRESA", "NUMNOTA", "CODCLIENTE", "DATA", "VALOR"},
            {{1, 17, 1, date("2024-03-15"), 1234567.89}});
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.DATA", "NOTA.VALOR"};
    def.lbTituloCampo = {"N", "Data de emissão da nota", "Valor"};
    QStringList cortados;
    mostra([&](TfoResultConsulta& r) {
        const QFontMetrics fm(r.DBGrid1->font());
        const QFontMetrics titulo(r.DBGrid1->horizontalHeader()->font());
        for (int c = 0; c < r.DBGrid1->columnCount(); ++c) {
            // A column is too narrow if its title, measured in the header's font, or any of its
            // cells, measured in the grid's font, is wider than its section.
            const int largura = r.DBGrid1->horizontalHeader()->sectionSize(c);
            if (titulo.horizontalAdvance(r.DBGrid1->columnTitle(c)) > largura)
                cortados << r.DBGrid1->columnTitle(c);
            for (int l = 0; l < r.DBGrid1->rowCount(); ++l)
                if (fm.horizontalAdvance(r.DBGrid1->cellText(l, c)) > largura)
                    cortados << r.DBGrid1->cellText(l, c);
        }
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(" | ").toStdString();
        // The values the columns must hold are there to be measured.
        EXPECT_EQ(r.DBGrid1->rowCount(), 8);
    });
    EXPECT_TRUE(cortados.isEmpty());
}

// A statement the database refuses, with a name for the instance.
struct Recusada {
    const char* caso;
    const char* sql;
};

void PrintTo(const Recusada& r, std::ostream* os) {
    *os << r.caso;
}

class ConsultaRecusada : public JanelaResultado, public ::testing::WithParamInterface<Recusada> {};

// The statement is first run directly to capture the database's own message, which the second box
// must repeat word for word.
TEST_P(ConsultaRecusada, DuasCaixasENenhumaJanela) {
    const QString sql = QString::fromUtf8(GetParam().sql);
    QString doBanco;
    try {
        kovrel::db::Query q(&db.connection());
        AbreConsulta(q, sql);
        // The case is meaningful only if the database refuses the statement.
        FAIL() << "the statement runs";
    } catch (const kovrel::db::DatabaseError& e) {
        doBanco = MensagemErroOracle(e);
    }

    VisualizaConsulta(sql, {"X"});

    const auto& caixas = dialogos.shown();
    // Exactly two error boxes and nothing else, so no result window opens: a fixed notice first,
    // then the database's text.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[0].type, MsgDlgType::Error);
    EXPECT_EQ(caixas[0].caption, "FenkWin");
    EXPECT_EQ(caixas[0].text,
              "Não foi possível executar a consulta sugerida.\rVerifique a consulta "
              "formulada, permanecendo o problema, entre em contato com a RULO.");
    EXPECT_EQ(caixas[1].type, MsgDlgType::Error);
    EXPECT_EQ(caixas[1].caption, "FENKWin");
    EXPECT_FALSE(doBanco.isEmpty());
    EXPECT_EQ(caixas[1].text, doBanco);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaRecusada,
    ::testing::Values(
        Recusada{"ColunaInexistente", "SELECT NOTA.NAOEXISTE FROM NOTA WHERE NOTA.codEmpresa = 1"},
        Recusada{"OutraEmpresa", "SELECT NOTA.NUMNOTA FROM NOTA WHERE NOTA.codEmpresa = 2"}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(JanelaResultado, AvancarNaJanelaDizQueOAssistenteDeRelatoriosNaoEstaPronto) {
    // BitBtn5 leads only to an information box saying the feature is not available.
    mostra([](TfoResultConsulta& r) { r.BitBtn5->click(); });
    const auto caixas = doTipo(dialogos, ScriptedDialogs::Shown::Message);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].type, MsgDlgType::Information);
    EXPECT_TRUE(caixas[0].text.contains(QStringLiteral("não está disponível")));
}

TEST_F(JanelaResultado, ExportacaoRecebeAGradeEODataModule) {
    // Records each call the library doubles receive while this object lives.
    kovrel::testing::DoublesLog log;
    mostra([](TfoResultConsulta& r) { r.btExportar->click(); });
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].library, "Dexlo");
    EXPECT_EQ(chamadas[0].exportName, "ExportaDados");
    // The grid is passed as its name, field names, titles and row count, and "dados" is the
    // address of dmDados.
    const QJsonObject grade = chamadas[0].args["grade"].toObject();
    EXPECT_EQ(grade["nome"].toString(), "DBGrid1");
    EXPECT_EQ(textos(grade["campos"]), QStringList({"NUMNOTA", "VALOR"}));
    EXPECT_EQ(textos(grade["titulos"]), QStringList({"Número", "Valor"}));
    EXPECT_EQ(grade["linhas"].toInt(), 7);
    EXPECT_EQ(chamadas[0].args["dados"].toString(), endereco(dmDados));
}

TEST_F(JanelaResultado, ExportacaoQueFalhaVaiAoTratamentoDeErros) {
    kovrel::testing::DoublesLog log;
    // The double raises with this text. The message must show it, and the error log must name the
    // unit.
    log.raiseInDoubles(QStringLiteral("Falha na exportação"));
    // The menu action reaches the same export as the button.
    mostra([](TfoResultConsulta& r) { r.AssistentedeExportacaodeDados1->trigger(); });
    EXPECT_EQ(log.calls().size(), 1);
    const auto caixas = doTipo(dialogos, ScriptedDialogs::Shown::Message);
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_TRUE(caixas.last().text.contains(QStringLiteral("Falha na exportação")));
    QFile registro(ArquivoLogErro());
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registro.readAll().contains("UnitResultConsulta"));
}

// acao is a QAction's object name, and filtro is the description and the pattern joined by '|'.
struct Arquivo {
    const char* caso;
    const char* acao;
    const char* extensao;
    const char* filtro;
};

void PrintTo(const Arquivo& a, std::ostream* os) {
    *os << a.caso;
}

class GeraArquivo : public JanelaResultado, public ::testing::WithParamInterface<Arquivo> {
protected:
    // The text export is read together with the .sch schema written beside it.
    TabelaLida le(const QString& caminho) const {
        const QString ext = QLatin1String(GetParam().extensao);
        if (ext == u"dbf")
            return leDBase(caminho);
        if (ext == u"db")
            return leParadox(caminho);
        return leAscii(caminho, QString(caminho).replace(".txt", ".sch"));
    }

    void aciona(TfoResultConsulta& r) const {
        // Finds the menu action by its object name.
        r.findChild<QAction*>(QLatin1String(GetParam().acao))->trigger();
    }
};

TEST_P(GeraArquivo, CopiaAsLinhasDaConsulta) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("vendas.") + GetParam().extensao);
    QList<QVariantList> esperadas;
    // The window's answer is queued first and answerFile after it, so the file answer goes to the
    // save dialog the action opens.
    mostra(
        [&](TfoResultConsulta& r) {
            // After the action, the query's rows are walked from first to eof and each column is
            // read as a float, the form in which the written table must read back.
            aciona(r);
            kovrel::db::Query& q = *dmDados->qConsulta;
            for (q.first(); !q.eof(); q.next())
                esperadas << QVariantList{q.field(0)->asFloat(), q.field(1)->asFloat()};
        },
        [&] { dialogos.answerFile(caminho); });

    const auto pedidos = doTipo(dialogos, ScriptedDialogs::Shown::File);
    ASSERT_EQ(pedidos.size(), 1);
    const auto& pedido = pedidos[0];
    // Expects one save request, titled, with the format's default extension and filter.
    EXPECT_EQ(pedido.file.kind, kovrel::ui::FileRequest::Save);
    EXPECT_EQ(pedido.file.title, "Gerar Arquivo");
    EXPECT_EQ(pedido.file.defaultExt, QLatin1String(GetParam().extensao));
    EXPECT_EQ(pedido.file.filter, QLatin1String(GetParam().filtro));
    const TabelaLida lida = le(caminho);
    EXPECT_EQ(lida.nomes, QStringList({"NUMNOTA", "VALOR"}));
    EXPECT_EQ(esperadas.size(), 7);
    EXPECT_EQ(lida.linhas, esperadas);
}

TEST_P(GeraArquivo, CancelarNaoGravaNada) {
    mostra([this](TfoResultConsulta& r) { aciona(r); }, [this] { dialogos.cancelFile(); });
    EXPECT_EQ(doTipo(dialogos, ScriptedDialogs::Shown::File).size(), 1);
    // Only the window and the file dialog are recorded, so nothing follows a cancel. Table1 stays
    // closed and has no table name.
    EXPECT_EQ(dialogos.shown().size(), 2);
    EXPECT_FALSE(foResultConsulta->Table1.active());
    EXPECT_TRUE(foResultConsulta->Table1.tableName().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, GeraArquivo,
    ::testing::Values(Arquivo{"dBASE", "ArquivosdBASEdbf1", "dbf", "Arquivos dBASE (*.dbf)|*.dbf"},
                      Arquivo{"Paradox", "ArquivosParadoxdb1", "db",
                              "Arquivos Paradox (*.db)|*.db"},
                      Arquivo{"Texto", "Arquivostextotxt1", "txt", "Arquivos Texto (*.txt)|*.txt"}),
    [](const auto& info) { return std::string(info.param.caso); });

// The live database in the folder the user saves to: its name typed in the
// real save dialog (bare, with its extension, or through a link) is
// refused with a message, and the database keeps every byte and stays a
// database.
TEST_F(JanelaResultado, GerarArquivoSobreOBancoAbertoERecusado) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.db"));
    // A live connection to demo.db in the folder the user saves to, holding a table with 42 in it.
    kovrel::db::Connection aberto(banco);
    aberto.executeScript(QStringLiteral("create table T(X); insert into T values (42);"));
    // atalho.db is a symbolic link to the same database.
    ASSERT_TRUE(QFile::link(banco, pasta.filePath(QStringLiteral("atalho.db"))));
    const QByteArray antes = kovrel::testing::fileBytes(banco);
    // The cases are the bare name under the Paradox action (whose default extension is db), the
    // full name under dBASE and text, and the link under Paradox.
    const struct {
        const char* acao;
        const char* digitado;
    } casos[] = {
        {"ArquivosParadoxdb1", "demo"},
        {"ArquivosdBASEdbf1", "demo.db"},
        {"ArquivosParadoxdb1", "atalho.db"},
        {"Arquivostextotxt1", "demo.db"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString recusa;
        mostra([&](TfoResultConsulta& r) {
            // Uses the real save dialog instead of the scripted one, and the script's handlers run
            // in order on each modal that appears.
            kovrel::testing::RealDialogs reais;
            kovrel::testing::ModalScript roteiro;
            // The first modal is the save dialog: the full path is typed and Return pressed.
            roteiro.on([&](QWidget& caixa) {
                kovrel::testing::typeText(pasta.filePath(QString::fromUtf8(c.digitado)));
                kovrel::testing::pressKey(Qt::Key_Return);
                (void)caixa;
            });
            // The second is the refusal: its text is kept and the box is closed with OK.
            roteiro.on([&](QWidget& caixa) {
                recusa = kovrel::testing::messageText(caixa);
                kovrel::testing::clickButton(caixa, QStringLiteral("OK"));
            });
            r.findChild<QAction*>(QLatin1String(c.acao))->trigger();
            // Checks that both handlers ran and that no other modal appeared.
            EXPECT_EQ(roteiro.remaining(), 0);
            EXPECT_TRUE(roteiro.unexpected().isEmpty());
        });
        EXPECT_TRUE(recusa.contains(QStringLiteral("é o banco de dados aberto pelo programa")))
            << recusa.toStdString();
        // The file must keep every byte and still answer 42.
        EXPECT_EQ(kovrel::testing::fileBytes(banco), antes);
        kovrel::db::Query q(&aberto);
        q.setSql(QStringLiteral("select X from T"));
        q.open();
        EXPECT_EQ(q.field(0)->asInteger(), 42);
    }
    // Nothing else may be left in the folder.
    EXPECT_EQ(kovrel::testing::folderEntries(pasta.path()), (QStringList{"atalho.db", "demo.db"}));
}

// A Paradox table over a database file that is not open: asked first;
// "Não" keeps the file, "Sim" writes the table.
TEST_F(JanelaResultado, GerarArquivoSobreOutroTipoPerguntaAntes) {
    QTemporaryDir pasta;
    const QString outro = pasta.filePath(QStringLiteral("antigo.db"));
    // A file that only begins with the 16-byte SQLite header, followed by 100 filler bytes.
    const QByteArray sqlite = QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\1');
    {
        QFile f(outro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sqlite);
    }
    // Round one answers "Não" and round two "Sim", and each round starts with an empty record of
    // dialogs.
    for (const int resposta : {kovrel::ui::mrNo, kovrel::ui::mrYes}) {
        dialogos.clear();
        mostra(
            [](TfoResultConsulta& r) {
                r.findChild<QAction*>(QStringLiteral("ArquivosParadoxdb1"))->trigger();
            },
            [&] {
                // The file dialog's answer is queued first, then the question's.
                dialogos.answerFile(outro);
                dialogos.answer(resposta);
            });
        ASSERT_EQ(dialogos.messages().size(), 1);
        EXPECT_TRUE(dialogos.messages()[0].contains(
            QStringLiteral("já existe e é um banco de dados SQLite, não uma tabela Paradox")))
            << dialogos.messages()[0].toStdString();
        // "Não" leaves the bytes as written, while "Sim" replaces them with a Paradox table of the
        // two fields.
        if (resposta == kovrel::ui::mrNo)
            EXPECT_EQ(kovrel::testing::fileBytes(outro), sqlite);
        else
            EXPECT_EQ(leParadox(outro).nomes, QStringList({"NUMNOTA", "VALOR"}));
    }
}

// Grouped by customer and month, summing the value: what the wizard builds
// when "Totalizado por" holds the customer's name and the month.
class CuboDaConsulta : public JanelaResultado {
protected:
    CuboDaConsulta() {
        // Customer name, month and summed value, grouped by the first two and joined on the
        // customer code. Only the name is a plain field; the month and the sum are advanced
        // columns.
        def.lbUtilizadosCampos = {"CLIENTE.NOME", "trunc(NOTA.DATA,'month')", "SUM(NOTA.VALOR)"};
        def.lbTituloCampo = {"Cliente", "Mes", "Valor"};
        def.lbTotalizados = {"CLIENTE.NOME", "trunc(NOTA.DATA,'month')"};
        def.lbRelacionamentos = {"NOTA.CODCLIENTE = CLIENTE.CODCLIENTE"};
        def.lbClassificados.clear();
        ListaCampo = {TReg{"CLIENTE", "NOME", 0, "Cliente"}};
        ListaCampoAvancado = {TRegistroAvancado{"trunc(NOTA.DATA,'month')", 0, "Mes"},
                              TRegistroAvancado{"SUM(NOTA.VALOR)", 0, "Valor"}};
        ListaAgrupado = {TReg{"CLIENTE", "NOME", 0, {}},
                         TReg{"NOTA", "trunc(NOTA.DATA,'month')", 0, {}}};
    }

    // The cross-tab from the invoices themselves: customer by month, with
    // the totals, as the grid lays it out.
    QList<QStringList> esperado() {
        // Computed from the invoices joined to their customers, so invoices without a customer
        // drop out. The first seven characters of the stored date key each month, and QMap keeps
        // months and names in ascending order.
        QMap<QString, QMap<QString, double>> valores;
        QMap<QString, double> porMes;
        for (const QVariantList& l :
             db.select("select c.NOME, substr(n.DATA, 1, 7), n.VALOR from NOTAFISCAL n "
                       "join CADCLIENTE c on c.CODCLIENTE = n.CODCLIENTE where n.CODEMPRESA = 1")) {
            valores[l[0].toString()][l[1].toString()] += l[2].toDouble();
            porMes[l[1].toString()] += l[2].toDouble();
        }
        // Two decimals with a comma, so 180.5 gives "180,50".
        const auto texto = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
        // The header rows assume exactly two months, January and February 2024.
        QList<QStringList> r{{"Valor", "MES", "", ""},
                             {"NOME", "01/01/2024", "01/02/2024", "Total"}};
        double geral = 0;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            QStringList linha{it.key()};
            double total = 0;
            for (const QString& mes : porMes.keys()) {
                // A month in which the customer bought nothing shows as empty text, and adds 0 to
                // the total through value().
                linha << (it->contains(mes) ? texto(it->value(mes)) : QString());
                total += it->value(mes);
            }
            r << (linha << texto(total));
            geral += total;
        }
        QStringList totais{"Total"};
        for (double v : porMes)
            totais << texto(v);
        r << (totais << texto(geral));
        return r;
    }
};

// Every text of the grid, row by row.
QList<QStringList> celulas(const kovrel::cube::DecisionGrid& g) {
    QList<QStringList> r;
    for (int l = 0; l < g.rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < g.columnCount(); ++c)
            linha << g.cellText(l, c);
        r << linha;
    }
    return r;
}

TEST_F(CuboDaConsulta, CruzaClientesPorMesComTotaisEImprime) {
    kovrel::testing::DoublesLog log;
    const QString sql = GeraSql(def);
    bool habilitado = false;
    QStringList resumos;
    QString doCubo;
    QList<QStringList> grade;
    QString cuboImpresso;
    QList<int> larguras;
    dialogos.answerModal([&](QDialog& f) {
        auto& r = dynamic_cast<TfoResultConsulta&>(f);
        // The cube controls must be enabled here, for a grouped query; the first test checks that
        // they are off for a plain one.
        habilitado = r.btDecCube->isEnabled() && r.DecisionCube1->isEnabled() &&
                     r.DecisionCube2->isEnabled();
        // Opens the cube window, which the next handler answers.
        r.btDecCube->click();
        return kovrel::ui::mrNone;
    });
    dialogos.answerModal([&](QDialog& f) {
        auto& c = dynamic_cast<TformDecCube&>(f);
        for (int i = 0; i < c.cbInfoSelecionada->count(); ++i)
            resumos << c.cbInfoSelecionada->itemText(i);
        // The statement the cube runs, read while its window is open.
        doCubo = dmGeralSQL->DecisionQuery1->sql();
        grade = celulas(*c.DecisionGrid1);
        // The cube's address, which the print call must receive.
        cuboImpresso = endereco(&c.DecisionCube1);
        larguras << c.DecisionGrid1->defaultColumnWidth();
        // The width starts at 50; "120" sets 120, "x" goes back to 50 and "35" sets 35.
        for (const char* t : {"120", "x", "35"}) {
            c.eTamCol->setText(QLatin1String(t));
            larguras << c.DecisionGrid1->defaultColumnWidth();
        }
        c.sbImprimir->click();
        return kovrel::ui::mrNone;
    });
    VisualizaConsulta(sql, def.lbTituloCampo);

    EXPECT_TRUE(habilitado);
    const auto janelas = doTipo(dialogos, ScriptedDialogs::Shown::Modal);
    ASSERT_EQ(janelas.size(), 2);
    EXPECT_EQ(janelas[0].formName, "formDecCube");
    EXPECT_EQ(janelas[0].caption, "Decision Cube - FENKWin");
    EXPECT_EQ(resumos, QStringList{"Valor"});
    // Upper case but for the quoted unit, which the query needs as written.
    EXPECT_EQ(doCubo, sql.toUpper().replace("'MONTH'", "'month'"));
    EXPECT_EQ(grade, esperado());
    EXPECT_EQ(larguras, (QList<int>{50, 120, 50, 35}));
    EXPECT_FALSE(dmGeralSQL->DecisionQuery1->active()) << "closed when the window goes";
    EXPECT_EQ(formDecCube, nullptr) << "freed after showing";

    const auto chamadas = log.calls();
    // Expects one call, to the print library's cube export, carrying the cube, the grid with its
    // cells, the title, type 1, company 1 and user 2.
    ASSERT_EQ(chamadas.size(), 1);
    const QJsonObject& a = chamadas[0].args;
    EXPECT_EQ(chamadas[0].library, "Tarvik");
    EXPECT_EQ(chamadas[0].exportName, "ImprimeCube");
    EXPECT_EQ(a["cubo"].toString(), cuboImpresso);
    EXPECT_EQ(a["grade"]["nome"].toString(), "DecisionGrid1");
    QList<QStringList> impressas;
    for (const QJsonValue& l : a["grade"]["celulas"].toArray())
        impressas << textos(l);
    EXPECT_EQ(impressas, grade);
    EXPECT_EQ(a["titulo"].toString(), "Cubo de Decisão");
    EXPECT_EQ(a["tipo"].toInt(), 1);
    EXPECT_EQ(a["empresa"]["CodEmpresa"].toInt(), 1);
    EXPECT_EQ(a["usuario"]["CodUsuario"].toInt(), 2);
}

// A grouped query of computed columns alone, the month first, whose cube
// shows one month a row.
class CuboPorMes : public JanelaResultado {
protected:
    // The columns with their titles, grouped by `Grupos` (a month group
    // by its "trunc(...)" text).
    void consulta(const QStringList& Colunas, const QStringList& Titulos,
                  const QList<TReg>& Grupos) {
        // Every column becomes advanced under its title, and there are no plain fields. A month
        // group is totalled by its trunc text, and any other group as Tabela.Campo, for example
        // NOTA.CODCLIENTE.
        def.lbUtilizadosCampos = Colunas;
        def.lbTituloCampo = Titulos;
        def.lbTotalizados.clear();
        for (const TReg& g : Grupos)
            def.lbTotalizados << (g.Campo.startsWith(u"trunc") ? g.Campo
                                                               : g.Tabela + u'.' + g.Campo);
        def.lbClassificados.clear();
        ListaCampo.clear();
        for (int i = 0; i < Colunas.size(); ++i)
            ListaCampoAvancado << TRegistroAvancado{Colunas[i], 0, Titulos[i]};
        ListaAgrupado = Grupos;
    }

    // "Dec. Cube" in the result window, then each summary of the combo
    // picked in turn: the combo's entries and the grid's cells for each.
    void abreCubo() {
        dialogos.answerModal([](QDialog& f) {
            // A simulated click opens the cube window, which the next handler answers.
            kovrel::testing::click(*dynamic_cast<TfoResultConsulta&>(f).btDecCube);
            return kovrel::ui::mrNone;
        });
        dialogos.answerModal([this](QDialog& f) {
            auto& c = dynamic_cast<TformDecCube&>(f);
            for (int i = 0; i < c.cbInfoSelecionada->count(); ++i)
                resumos << c.cbInfoSelecionada->itemText(i);
            // std::as_const keeps the Qt list from detaching while it is walked. Each summary is
            // picked in the combo and the grid is read after each pick.
            for (const QString& r : std::as_const(resumos)) {
                kovrel::testing::chooseItem(*c.cbInfoSelecionada, r);
                vistos[r] = celulas(*c.DecisionGrid1);
            }
            return kovrel::ui::mrNone;
        });
        VisualizaConsulta(GeraSql(def), def.lbTituloCampo);
    }

    // What the cube should show for a summary: `Valor` per month and in
    // total over the invoices `De` picks, as sqlite3 computes it, a figure
    // in the cube's display format.
    QList<QStringList> porMes(const QString& Resumo, const QString& Valor, const QString& De,
                              bool Figura = true) {
        // With Figura set, a figure is formatted as the cube formats it; otherwise sqlite3's text
        // is kept, which is how dates and texts are compared.
        auto texto = [Figura](const QVariant& v) {
            return Figura ? kovrel::text::formatFloat("#,##0.00", v.toDouble()) : v.toString();
        };
        QList<QStringList> r{{"MES", Resumo}};
        // Months are ordered by their day/month/year text, which matches month order within one
        // year. The totals row runs the same figure over all the selected invoices.
        for (const QVariantList& l : db.select("select strftime('01/%m/%Y', DATA), " + Valor + De +
                                               " group by 1 order by 1"))
            r << QStringList{l[0].toString(), texto(l[1])};
        r << QStringList{"Total", texto(db.scalar("select " + Valor + De))};
        return r;
    }

    // A hidden group on the customer code.
    const TReg porCliente{"NOTA", "CODCLIENTE", 0, {}};
    // The month group, keyed by its trunc text.
    const TReg mes{"NOTA", "trunc(NOTA.DATA,'month')", 0, {}};
    QStringList resumos;
    QMap<QString, QList<QStringList>> vistos;
};

// Grouped by the customer without showing it, by month: each month's cell
// holds several customers' rows. Every summary the user picks in the combo
// shows each month and the total as sqlite3 computes them over the
// invoices, in the cube's display format.
TEST_F(CuboPorMes, ComClienteOcultoMostraCadaResumoFormatado) {
    // The wizard's column is written with a decimal comma, yet its expected figures are sqlite3's
    // sum(VALOR) * 1.5.
    consulta({"trunc(NOTA.DATA,'month')", "SUM(NOTA.VALOR)", "SUM(NOTA.VALOR) * 1,5",
              "AVG(NOTA.VALOR)", "COUNT(NOTA.NUMNOTA)"},
             {"Mes", "Soma", "Vezes", "Media", "Qtd"}, {porCliente, mes});
    abreCubo();

    // Matched to resumos by position.
    const QStringList funcoes{"sum(VALOR)", "sum(VALOR) * 1.5", "avg(VALOR)", "count(NUMNOTA)"};
    ASSERT_EQ(resumos, QStringList({"Soma", "Vezes", "Media", "Qtd"}));
    for (int s = 0; s < resumos.size(); ++s) {
        SCOPED_TRACE(resumos[s].toStdString());
        EXPECT_EQ(vistos.value(resumos[s]),
                  porMes(resumos[s], funcoes[s], " from NOTAFISCAL where CODEMPRESA = 1"));
    }
}

// Grouped by the customer's name through an outer join, without showing
// it, and kept by a HAVING: each month's average and figure come from the
// invoices of the groups it keeps, the one without a customer among them.
TEST_F(CuboPorMes, ComHavingUsaAsNotasDosGruposMantidos) {
    consulta({"trunc(NOTA.DATA,'month')", "AVG(NOTA.VALOR)", "SUM(NOTA.VALOR) * 1,5"},
             {"Mes", "Media", "Vezes"}, {TReg{"CLIENTE", "NOME", 0, {}}, mes});
    // (+) marks the outer join, so invoices without a customer stay in, as a group of their own.
    def.lbRelacionamentos = {"NOTA.CODCLIENTE = CLIENTE.CODCLIENTE(+)"};
    // The HAVING condition applied to each group.
    def.mmTotAvancado = "SUM(NOTA.VALOR) > 30";
    abreCubo();

    // Invoice 15 is the only one of its group (bruno lima, February),
    // whose 25,50 the HAVING leaves out.
    const QString de = " from NOTAFISCAL where CODEMPRESA = 1 and NUMNOTA <> 15";
    EXPECT_EQ(vistos.value("Media"), porMes("Media", "avg(VALOR)", de));
    EXPECT_EQ(vistos.value("Vezes"), porMes("Vezes", "sum(VALOR) * 1.5", de));
}

// The last date and the least situation of each month are summaries too:
// the cube shows them as the grid does, a date as a date and a text as a
// text, and keeps its display format for the figures.
TEST_F(CuboPorMes, MostraResumoDeDataEDeTextoComoAGrade) {
    // Invoice 15 becomes the only CANCELADA, so February's least situation differs from January's.
    db.exec("update NOTAFISCAL set SITUACAO = case NUMNOTA when 15 then 'CANCELADA' "
            "else 'EMITIDA' end");
    consulta(
        {"trunc(NOTA.DATA,'month')", "MAX(NOTA.DATA)", "MIN(NOTA.SITUACAO)", "SUM(NOTA.VALOR)"},
        {"Mes", "Ultima", "Situacao", "Soma"}, {porCliente, mes});
    abreCubo();

    // No box may appear while the date and text summaries are built.
    EXPECT_TRUE(doTipo(dialogos, ScriptedDialogs::Shown::Message).isEmpty());
    const QString de = " from NOTAFISCAL where CODEMPRESA = 1";
    // With Figura off, the date is compared as day/month/year text and the situation as it stands.
    EXPECT_EQ(vistos.value("Ultima"),
              porMes("Ultima", "strftime('%d/%m/%Y', max(DATA))", de, false));
    EXPECT_EQ(vistos.value("Situacao"), porMes("Situacao", "min(SITUACAO)", de, false));
    EXPECT_EQ(vistos.value("Soma"), porMes("Soma", "sum(VALOR)", de));
}

// A folder without the export and decision-cube libraries.
TEST_F(CuboDaConsulta, SemBibliotecasAvisa) {
    QTemporaryDir semLib;
    ASSERT_TRUE(semLib.isValid());
    kovrel::testing::SiblingFolder pasta(semLib.path());
    dialogos.answerModal([&](QDialog& f) {
        auto& r = dynamic_cast<TfoResultConsulta&>(f);
        // The export is clicked first, then the cube window opens, and its print button is clicked
        // in the next answer.
        r.btExportar->click();
        r.btDecCube->click();
        return kovrel::ui::mrNone;
    });
    dialogos.answerModal([&](QDialog& f) {
        dynamic_cast<TformDecCube&>(f).sbImprimir->click();
        return kovrel::ui::mrNone;
    });
    VisualizaConsulta(GeraSql(def), def.lbTituloCampo);
    const auto caixas = doTipo(dialogos, ScriptedDialogs::Shown::Message);
    // One error box for each missing library, the export's first; the cube window itself still
    // opens.
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[0].type, MsgDlgType::Error);
    EXPECT_EQ(caixas[0].caption, "FenkWin");
    EXPECT_EQ(caixas[0].text, "Impossível localizar a DLL 'Lib\\Dexlo.dll'.");
    EXPECT_EQ(caixas[1].type, MsgDlgType::Error);
    EXPECT_EQ(caixas[1].caption, "Erro");
    EXPECT_EQ(caixas[1].text, "Não foi possível carregar a DLL 'Lib\\Tarvik.dll'.");
}

} // namespace
