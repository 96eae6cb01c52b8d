/*
 * Tests CodigoErroOracle and MensagemErroOracle, which turn a DatabaseError into a code and into
 * text for the user. CodigoErroOracle reads six characters starting at the hyphen of the first
 * "ORA-", or at the fourth character when there is none, and gives 0 unless they form a number.
 * MensagemErroOracle maps 44 refusal codes to fixed Portuguese texts and reports through an
 * optional bool whether the table supplied the text. Other messages come back unchanged, except
 * errors raised by the engine on a real Connection, which get Portuguese wording yet still count
 * as unmapped.
 */
#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "services/uErroOracle.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

using kovrel::db::DatabaseError;

struct Codigo {
    const char* mensagem;
    int codigo;
};

// Worked cases: "ORA-01403" reads "-01403", which gives -1403. "ORA-2010" has only "-2010" to
// read. "ORA-1x: t" reads "-1x: t", which is not a number, so 0. Text in front of the first ORA-
// and a later ORA- line are both ignored.
TEST(CodigoErroOracle, ReadsTheNumberFromTheHyphenOfTheFirstOraOn) {
    const Codigo casos[] = {
        {"ORA-20105: A contrapartida não existe", -20105},
        {"ORA-01403: no data found", -1403},
        {"Falha ao gravar: ORA-20301: espécie\nORA-06512: at line 4", -20301},
        {"ORA-2010", -2010},
        {"ORA-20105", -20105},
        {"ORA-1x: texto", 0},
        {"ORA-ABCDEF", 0},
        {"ORA-", 0},
        // Without "ORA-" the characters 3 to 8 are read all the same.
        {"xx123456 abc", 123456},
        {"ab-20135 resto", -20135},
        {"Key violation.", 0},
        {"", 0},
    };
    // Only the message text is given to DatabaseError, so the code comes from parsing alone.
    for (const Codigo& c : casos)
        EXPECT_EQ(CodigoErroOracle(DatabaseError(QString::fromUtf8(c.mensagem))), c.codigo)
            << c.mensagem;
}

// The 44 refusals, byte for byte.
struct Mapeamento {
    int codigo;
    const char* texto;
};

// The codes run from -20101 to -20135, -20197 to -20200 and -20301 to -20305, which makes 35 + 4 +
// 5 = 44.
const Mapeamento kTabela[] = {
    {-20101, "É obrigatório informar a contrapartida contábil \"CCContas\" para este lançamento!"},
    {-20102, "É obrigatório informar o Centro de Custos \"CCProjetos\" para este lançamento!"},
    {-20103, "A contrapartida contábil Bancos Conta Movimento não está cadastrada!"},
    {-20104, "O Histórico Padrão de Pagamento de Títulos não está cadastrado!"},
    {-20105, "A contrapartida contábil Fornecedor não está cadastrada!"},
    {-20106, "A contrapartida contábil Cliente não está cadastrada!"},
    {-20107, "A contrapartida contábil Vendedor não está cadastrada!"},
    {-20108, "A contrapartida contábil Transportadora não está cadastrada!"},
    {-20109, "O Histórico Padrão de Recebimento de Títulos não está cadastrado!"},
    {-20110, "A contrapartida contábil para Juros Pagos não está cadastrada!"},
    {-20111, "O Centro de Custos para Juros Pagos não está cadastrado!"},
    {-20112, "A contrapartida contábil para Juros Recebidos não está cadastrada!"},
    {-20113, "O Centro de Custos para Juros Recebidos não está cadastrado!"},
    {-20114, "A contrapartida contábil para Descontos Concedidos não está cadastrada!"},
    {-20115, "O Centro de Custos para Descontos Concedidos não está cadastrado!"},
    {-20116, "A contrapartida contábil para Descontos Recebidos não está cadastrada!"},
    {-20117, "O Centro de Custos para Descontos Recebidos não está cadastrado!"},
    {-20118, "O Histórico Padrão para Retirada Bancária não está cadastrado!"},
    {-20119, "O Histórico Padrão para Depósitos Bancários não está cadastrado!"},
    {-20120, "O Histórico Padrão para Transferência Bancária entre Contas não está cadastrado!"},
    {-20121, "O Histórico Padrão para Notas Recebidas não está cadastrado!"},
    {-20122, "A Conta Contrapartida Contábil das Retenções não está cadastrada!"},
    {-20123, "O Histórico Padrão para Notas Emitidas não está cadastrado!"},
    {-20124, "A Conta Contrapartida Contábil dos Impostos não está cadastrada!"},
    {-20125, "A Conta Contrapartida Contábil dos Impostos a Recolher não está cadastrada!"},
    {-20126, "A Conta Contrapartida Contábil dos Impostos a Recuperar não está cadastrada!"},
    {-20127, "A Conta Contábil Receitas de Vendas não está configurada!"},
    {-20128, "A Conta Lançamento da Nota não está configurada!"},
    {-20129, "O Histórico Padrão de Estorno de Lançamentos não está cadastrado!"},
    {-20130, "A Centro de Custos lançamento da Nota não está configurado!"},
    {-20131,
     "A Contrapartida Contábil da entidade Cliente possui uma conta sintética configurada!"},
    {-20132,
     "A Contrapartida Contábil da entidade Fornecedor possui uma conta sintética configurada!"},
    {-20133,
     "A Contrapartida Contábil da entidade Transportadora possui uma conta sintética configurada!"},
    {-20134,
     "A Contrapartida Contábil da entidade Vendedor possui uma conta sintética configurada!"},
    {-20135, "O Histórico Padrão de Emissão de Títulos não está cadastrado!"},
    {-20197, "O Custo do item não pode ser negativo!"},
    {-20198, "Não são permitidos lançamentos contábeis em conta sintética!"},
    {-20199, "Não é permitido informar uma conta sintética na alteração de lançamentos!"},
    {-20200, "A Conta Contábil de Consignação não está configurada!"},
    {-20301, "A Sigla da Espécie do Documento Fiscal não foi encontrada!"},
    {-20302, "O Código do Serviço para o Frete não está cadastrado na configuração do sistema!"},
    {-20303, "Falta configurar a Variável ICMS no ConfigGeral!"},
    {-20304, "Falta configurar a Variável IPI no ConfigGeral!"},
    {-20305, "Falta configurar a Variável ISS no ConfigGeral!"},
};

TEST(MensagemErroOracle, GivesTheFixedTextOfEachOfTheRefusals) {
    // Fixes the table size so that a row added or lost is noticed before the loop.
    ASSERT_EQ(std::size(kTabela), 44u);
    for (const Mapeamento& m : kTabela) {
        const QString mensagem =
            QStringLiteral("ORA%1: texto do servidor\nORA-06512: at line 12").arg(m.codigo);
        // Starts false so that the test sees the call set it.
        bool mapeada = false;
        EXPECT_EQ(MensagemErroOracle(DatabaseError(mensagem), &mapeada), QString::fromUtf8(m.texto))
            << m.codigo;
        EXPECT_TRUE(mapeada) << m.codigo;
    }
}

TEST(MensagemErroOracle, LeavesEveryOtherMessageAsItIsAndSaysSo) {
    // The codes sit just outside or between the table's ranges (20100, 20136, 20196, 20201,
    // 20306), which checks the range edges.
    const char* casos[] = {
        "ORA-01403: no data found",  // a database error, not a refusal
        "ORA-20100: fora da tabela", // next to the table's numbers
        "ORA-20136: fora da tabela", "ORA-20196: fora da tabela",
        "ORA-20201: fora da tabela", "ORA-20306: fora da tabela",
        "Saldo insuficiente", // no number at all
    };
    for (const char* c : casos) {
        const QString mensagem = QString::fromUtf8(c);
        // Starts true so that the test sees the call clear it.
        bool mapeada = true;
        EXPECT_EQ(MensagemErroOracle(DatabaseError(mensagem), &mapeada), mensagem) << c;
        EXPECT_FALSE(mapeada) << c;
    }
}

// The engine's own errors, raised for real on a connection, read in
// Portuguese without table names; they still count as unmapped, so the
// generic notice comes first and the log keeps their own text.
TEST(MensagemErroOracle, EngineErrorsReadInPortuguese) {
    kovrel::db::Connection c;
    // N allows at most three digits before the decimal point, so 1000 has too many; S holds 3
    // characters, which the message quotes, so 'abcd' is too long.
    c.executeScript("create table T (N NUMBER(5,2), S VARCHAR2(3))");
    // Eleven hundred chained additions make an expression deep enough for SQLite to refuse it as
    // too complex.
    const QString profunda = QStringLiteral("select 1") + QStringLiteral(" + 1").repeated(1100);
    const struct {
        QString sql;
        kovrel::db::SqlDialect dialeto;
        const char* texto;
    } casos[] = {
        {"select abs(-9223372036854775808)", kovrel::db::SqlDialect::Sqlite,
         "Um cálculo ultrapassou o maior número inteiro que o banco de dados guarda."},
        {profunda, kovrel::db::SqlDialect::Sqlite,
         "A consulta é complexa demais para o banco de dados. Simplifique as expressões ou os "
         "filtros."},
        {"insert into T (N) values (1000)", kovrel::db::SqlDialect::Oracle,
         "Um valor numérico tem mais dígitos do que o campo permite."},
        {"insert into T (S) values ('abcd')", kovrel::db::SqlDialect::Oracle,
         "Um texto é mais longo do que o campo permite (no máximo 3 caracteres)."},
        {"insert into T (N) values ('1,5')", kovrel::db::SqlDialect::Oracle,
         "Um texto não é um número válido."},
        {"select sqrt(-1) from dual", kovrel::db::SqlDialect::Oracle,
         "Um argumento está fora do intervalo que a função aceita."},
        {"pragma query_only = 1", kovrel::db::SqlDialect::Sqlite, nullptr},
        {"insert into T (N) values (1)", kovrel::db::SqlDialect::Sqlite,
         "O banco de dados está aberto somente para leitura: nada foi gravado."},
    };
    for (const auto& caso : casos) {
        kovrel::db::Query q(&c);
        q.setDialect(caso.dialeto);
        q.setSql(caso.sql);
        if (!caso.texto) {
            q.execSQL();
            continue;
        }
        try {
            q.execSQL();
            // Reached only when the statement did not throw; the SQL is cut to 60 characters for
            // the message.
            ADD_FAILURE() << "no error: " << caso.sql.left(60).toStdString();
        } catch (const DatabaseError& e) {
            bool mapeada = true;
            EXPECT_EQ(MensagemErroOracle(e, &mapeada), QString::fromUtf8(caso.texto))
                << e.message().left(80).toStdString();
            // Engine errors get Portuguese text but still count as unmapped.
            EXPECT_FALSE(mapeada);
        }
    }
    // The refusal of a table the user may not see names no table.
    EXPECT_EQ(
        MensagemErroOracle(
            DatabaseError(QStringLiteral("access to NOTAFISCAL.CODEMPRESA is prohibited"))),
        QStringLiteral("O usuário não tem permissão para ver uma das tabelas desta consulta."));
}

TEST(MensagemErroOracle, ANumberReadWithoutOraIsMappedToo) {
    bool mapeada = false;
    // "ab-20303" has no ORA-, so the fourth-character rule reads "-20303", which is in the table.
    EXPECT_EQ(MensagemErroOracle(DatabaseError(QStringLiteral("ab-20303")), &mapeada),
              QStringLiteral("Falta configurar a Variável ICMS no ConfigGeral!"));
    EXPECT_TRUE(mapeada);
}

} // namespace
