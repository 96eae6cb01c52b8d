#include "pesquisa.h"

namespace {

// The statement is built one clause per line, so splitting on newlines compares it line by line.
QStringList linhas(const TrlPesquisa& p) {
    return p.Consulta().sql().split(u'\n');
}

// The built statement, line by line.
TEST(MontaSQL, BuildsTheStatementFromKeyColumnsAndTable) {
    TrlPesquisa p;
    p.setRlCampoChave(QStringLiteral("cdCategoriaContaContabil"));
    p.setRlCampos({QStringLiteral("DECATEGORIACONTACONTABIL|Descrição|+")});
    p.setRlTableName(QStringLiteral("CATEGORIACONTACONTABIL"));

    // WHERE 1=1 is written so further conditions follow as AND lines; only columns flagged + go
    // into ORDER BY.
    p.MontaSQL(QString());
    EXPECT_EQ(linhas(p),
              QStringList({"SELECT", "  cdCategoriaContaContabil,", "  DECATEGORIACONTACONTABIL",
                           "FROM", "  CATEGORIACONTACONTABIL", "WHERE 1=1", "ORDER BY",
                           "  DECATEGORIACONTACONTABIL"}));

    // CIDADE has no caption and ESTADO|UF no + flag: both are selected, but only NOME is ordered.
    p.setRlCampos(
        {QStringLiteral("NOME|Nome|+"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO|UF")});
    p.MontaSQL(QStringLiteral("ATIVO = 'S'"));
    EXPECT_EQ(linhas(p), QStringList({"SELECT", "  cdCategoriaContaContabil,", "  NOME,",
                                      "  CIDADE,", "  ESTADO", "FROM", "  CATEGORIACONTACONTABIL",
                                      "WHERE 1=1", "  AND ATIVO = 'S'", "ORDER BY", "  NOME"}));

    // Without columns the statement stays unfinished.
    p.setRlCampos({});
    p.MontaSQL(QStringLiteral("ATIVO = 'S'"));
    EXPECT_EQ(linhas(p), QStringList({"SELECT", "  cdCategoriaContaContabil,"}));
}

TEST(MontaSQL, ACustomStatementTakesTheFilterAtItsFirstMarker) {
    struct Caso {
        QStringList sql;
        QString filtro;
        QStringList esperado;
    };
    // Two markers, the first padded with spaces: only the first is replaced, by AND and the
    // filter, and the second stays as written.
    const QStringList comMarca{"SELECT CODCLIENTE, NOME FROM CADCLIENTE", "WHERE ESTADO = 'SP'",
                               "    /*FILTRO*/  ", "/*FILTRO*/", "ORDER BY NOME"};
    const QList<Caso> casos{
        {comMarca,
         "(UPPER(NOME) LIKE :x)",
         {"SELECT CODCLIENTE, NOME FROM CADCLIENTE", "WHERE ESTADO = 'SP'",
          "AND (UPPER(NOME) LIKE :x)", "/*FILTRO*/", "ORDER BY NOME"}},
        {comMarca, "  ", comMarca}, // a blank filter leaves the comment
        {{"SELECT CODCLIENTE FROM CADCLIENTE", "/* FILTRO */"},
         "ESTADO = 'SP'",
         {"SELECT CODCLIENTE FROM CADCLIENTE", "/* FILTRO */"}}, // no marker: no filter
    };
    for (const Caso& c : casos) {
        TrlPesquisa p;
        p.setRlCustomSQL(c.sql);
        p.setRlCampos({QStringLiteral("NOME|Nome|+")});
        p.MontaSQL(c.filtro);
        EXPECT_EQ(linhas(p), c.esperado) << c.filtro.toStdString();
    }
}

class Filtro : public PesquisaClientes {
protected:
    // A parameter the query lacks reads as a null QVariant, which matches a case's empty expected
    // value.
    QVariant parametro(const QString& nome) {
        const kovrel::db::Param* p = pesquisa->Consulta().params().findParam(nome);
        return p ? p->value() : QVariant();
    }
};

// The condition per column type; the typed text only ever reaches the
// statement as a bound value.
TEST_F(Filtro, MontaFiltroComparesEachColumnByItsType) {
    struct Caso {
        QStringList campos;
        QString sqlFiltro, texto, filtro;
        QVariant valorTexto, valorNumero;
    };
    // Text columns compare the upper-cased column with LIKE against one shared parameter, bound to
    // the text upper-cased between %: "ab" binds %AB%.
    const QString like = QStringLiteral("UPPER(NOME) LIKE :xrlTextoPesquisa");
    // LIMITECREDITO joins the OR group only when the text reads as a number with a comma decimal:
    // "1,5" binds 1.5, while "O'Brien" and "ab" leave it out. With only numeric columns and
    // non-numeric text the filter is empty; a fixed filter comes first, joined by AND; blank text
    // gives an empty filter even with a fixed one set.
    const QList<Caso> casos{
        {{"NOME", "DATACADASTRO"},
         "",
         "ab",
         "(" + like + " OR UPPER(DATACADASTRO) LIKE :xrlTextoPesquisa)",
         "%AB%",
         {}},
        {{"NOME", "LIMITECREDITO"}, "", "O'Brien", "(" + like + ")", "%O'BRIEN%", {}},
        {{"NOME", "LIMITECREDITO"},
         "",
         "1,5",
         "(" + like + " OR LIMITECREDITO = :xrlNumeroPesquisa)",
         "%1,5%",
         1.5},
        {{"CODCLIENTE"}, "", "7", "(CODCLIENTE = :xrlNumeroPesquisa)", {}, 7.0},
        {{"LIMITECREDITO"}, "", "ab", "", {}, {}},
        {{"LIMITECREDITO"}, "ESTADO = 'SP'", "ab", "ESTADO = 'SP'", {}, {}},
        {{"NOME"}, "ESTADO = 'SP'", "ab", "ESTADO = 'SP' AND (" + like + ")", "%AB%", {}},
        {{"NOME"}, "ESTADO = 'SP'", "  ", "", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " / " + c.campos.join(',').toStdString());
        pesquisa->setRlCampos(c.campos);
        pesquisa->setRlSQLFiltro(c.sqlFiltro);
        const QString filtro = pesquisa->MontaFiltro(c.texto);
        EXPECT_EQ(filtro, c.filtro);
        // MontaSQL runs so the bound parameters can be read back; no expected filter contains the
        // typed text itself.
        pesquisa->MontaSQL(filtro);
        EXPECT_EQ(parametro(QStringLiteral("xrlTextoPesquisa")), c.valorTexto);
        EXPECT_EQ(parametro(QStringLiteral("xrlNumeroPesquisa")), c.valorNumero);
    }
}

TEST_F(Filtro, ExecutaPesquisaFindsTheTypedTextOrFallsBackToAllRows) {
    struct Caso {
        QString sqlFiltro, texto;
        QStringList chaves;
    };
    // Results come in NOME order. "200" matches Oficina 200 by name and Padaria and Tupi Madeiras
    // by their 200 limit, giving 4, 2, 3; under ESTADO = 'SP' the PR row 3 drops out.
    const QList<Caso> casos{
        {"", "tupi", {"1", "3"}},
        {"", "d'ávila", {"2"}},       // a quote, and accents fold with the case
        {"", "200", {"4", "2", "3"}}, // the name, or the limit as a number
        {"", "1500,5", {"1"}},
        {"ESTADO = 'SP'", "campinas", {"1", "4"}},
        {"ESTADO = 'SP'", "200", {"4", "2"}},
        {"ESTADO = 'SP'", "nada disso", {"1", "4", "2"}}, // no match: all under the filter
        {"", "nada disso", {"1", "4", "2", "3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sqlFiltro.toStdString() + " / " + c.texto.toStdString());
        pesquisa->setRlSQLFiltro(c.sqlFiltro);
        digita(c.texto);
        pesquisa->ExecutaPesquisa(c.texto);
        EXPECT_EQ(chaves(), c.chaves);
        // rlCount counts the same rows the query holds, fallback included.
        EXPECT_EQ(pesquisa->rlCount(), c.chaves.size());
    }
}

// The OR group is parenthesised where it replaces the marker; without that, ESTADO = 'SP' AND the
// name test OR LIMITECREDITO = 200 would admit Tupi Madeiras of PR through its limit.
TEST_F(Filtro, TheOrGroupStaysInsideACustomStatementsConditions) {
    pesquisa->setRlCustomSQL({"SELECT CODCLIENTE, NOME, CIDADE, LIMITECREDITO", "FROM CADCLIENTE",
                              "WHERE ESTADO = 'SP'", "  /*FILTRO*/", "ORDER BY NOME"});
    digita(QStringLiteral("200"));
    pesquisa->ExecutaPesquisa(QStringLiteral("200"));
    EXPECT_EQ(chaves(), QStringList({"4", "2"})); // not 3, of PR
}

TEST_F(Filtro, CustomStatementParametersKeepTheirValuesAcrossSearches) {
    pesquisa->setRlCustomSQL({"SELECT CODCLIENTE, NOME, CIDADE, LIMITECREDITO", "FROM CADCLIENTE",
                              "WHERE ESTADO = :xEstado", "/*FILTRO*/", "ORDER BY NOME"});
    kovrel::db::Params valores;
    // Names match regardless of case: XESTADO fills :xEstado, and xOutro, absent from the
    // statement, is accepted too.
    valores.add(QStringLiteral("XESTADO")).setAsString(QStringLiteral("SP"));
    valores.add(QStringLiteral("xOutro")).setAsString(QStringLiteral("nenhum"));
    pesquisa->setRlParams(valores);
    EXPECT_EQ(pesquisa->rlParams().paramByName(QStringLiteral("xEstado")).asString(), "SP");

    digita(QStringLiteral("tupi"));
    pesquisa->ExecutaPesquisa(QStringLiteral("tupi"));
    EXPECT_EQ(chaves(), QStringList({"1"}));
    digita(QStringLiteral("nada disso"));
    pesquisa->ExecutaPesquisa(QStringLiteral("nada disso"));
    // The fallback to all rows still binds :xEstado, so only SP clients 1, 4 and 2 return.
    EXPECT_EQ(chaves(), QStringList({"1", "4", "2"}));
}

TEST_F(Filtro, WithTheDisplayTextTheSearchOpensOnTheCurrentKey) {
    pesquisa->SetrlValorChave(QStringLiteral("2"));
    ASSERT_EQ(edit().text(), QStringLiteral("Padaria D'Ávila - Santos"));
    // Searching for the display text lists every row and leaves the query on the current key, 2.
    pesquisa->ExecutaPesquisa(edit().text());
    EXPECT_EQ(pesquisa->Consulta().fieldByName(QStringLiteral("CODCLIENTE"))->asString(), "2");
    EXPECT_EQ(chaves(), QStringList({"1", "4", "2", "3"}));
}

TEST_F(Filtro, ABlankedEditStillSearchesUnderTheFixedFilter) {
    pesquisa->setRlSQLFiltro(QStringLiteral("ESTADO = 'SP'"));
    pesquisa->SetrlValorChave(QStringLiteral("2"));
    ASSERT_FALSE(pesquisa->TextoExibido().isEmpty());
    // An empty and an all-space text both count as no search text, but ESTADO = 'SP' still
    // applies.
    for (const QString& texto : {QString(), QStringLiteral("   ")}) {
        digita(texto);
        pesquisa->ExecutaPesquisa(texto);
        EXPECT_EQ(chaves(), QStringList({"1", "4", "2"})); // not 3, of PR
    }
}

class Selecao : public PesquisaClientes {
protected:
    Selecao() {
        // Records the state as the handler sees it, showing which of key, edit text and display
        // text are already updated when the event fires.
        QObject::connect(pesquisa, &TrlPesquisa::rlOnValorChaveChange, pesquisa, [this] {
            eventos << pesquisa->rlValorChave() + '|' + edit().text() + '|' +
                           pesquisa->TextoExibido();
        });
    }
    QStringList eventos; // key | edit's text | display text, at each event
};

TEST_F(Selecao, SetrlValorChaveShowsTheRecordAfterTheEvent) {
    // The first event is "1||": the key is set before the edit and display text, which change only
    // after the handler returns.
    pesquisa->SetrlValorChave(QStringLiteral("1"));
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("1"));
    EXPECT_EQ(pesquisa->TextoExibido(), QStringLiteral("Ferragens Tupi - Campinas"));
    EXPECT_EQ(edit().text(), pesquisa->TextoExibido());

    pesquisa->SetrlValorChave(QStringLiteral("3"));
    // The handler still sees the previous display text.
    EXPECT_EQ(eventos,
              QStringList({"1||", "3|Ferragens Tupi - Campinas|Ferragens Tupi - Campinas"}));
    EXPECT_EQ(edit().text(), QStringLiteral("Tupi Madeiras - Curitiba"));

    pesquisa->SetrlValorChave(QStringLiteral("3")); // the same key: no event
    EXPECT_EQ(eventos.size(), 2);
}

TEST_F(Selecao, AKeyThatTheTableDoesNotHoldClearsTheControl) {
    pesquisa->setRlSQLFiltro(QStringLiteral("ESTADO = 'SP'"));
    for (const char* chave : {"99", "3", ""}) { // missing, outside the filter, empty
        // Each round starts from key 1 so the clearing is a real change and fires exactly one "||"
        // event.
        pesquisa->SetrlValorChave(QStringLiteral("1"));
        eventos.clear();
        pesquisa->SetrlValorChave(QString::fromLatin1(chave));
        EXPECT_EQ(pesquisa->rlValorChave(), QString()) << chave;
        EXPECT_EQ(pesquisa->TextoExibido(), QString());
        EXPECT_EQ(edit().text(), QString());
        EXPECT_EQ(eventos, QStringList({"||"}));
    }
}

TEST_F(Selecao, SetrlValorChaveFindsAKeyThatTheLastSearchLeftOut) {
    digita(QStringLiteral("tupi"));
    pesquisa->ExecutaPesquisa(QStringLiteral("tupi"));
    ASSERT_EQ(chaves(), QStringList({"1", "3"}));
    // Key 4 is outside the tupi results, so the lookup is not limited to the rows of the last
    // search.
    pesquisa->SetrlValorChave(QStringLiteral("4"));
    EXPECT_EQ(pesquisa->TextoExibido(), QStringLiteral("Oficina 200 - Campinas"));
}

TEST_F(Selecao, LeavingTheFieldSearchesSelectsOrClears) {
    entra();
    digita(QStringLiteral("madeiras")); // one match: no popup
    sai();
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("3"));
    EXPECT_EQ(edit().text(), QStringLiteral("Tupi Madeiras - Curitiba"));
    EXPECT_TRUE(dialogos.shown().isEmpty());

    entra();
    sai(); // the display text unchanged: no search
    entra();
    digita(QStringLiteral("   "));
    sai();
    // The leave that found key 3 fired while the edit still held madeiras and the display text was
    // empty; the blank leave cleared with one "||" event.
    EXPECT_EQ(eventos, QStringList({"3|madeiras|", "||"}));
    EXPECT_EQ(pesquisa->rlValorChave(), QString());
    EXPECT_EQ(edit().text(), QString());
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(Selecao, NoMatchWithOneRecordUnderTheFilterSelectsItWithoutPopup) {
    pesquisa->setRlSQLFiltro(QStringLiteral("CIDADE = 'Santos'"));
    entra();
    digita(QStringLiteral("xyz"));
    sai();
    // xyz matches nothing and the fallback under CIDADE = 'Santos' holds one row, which is taken
    // directly.
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("2"));
    EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_F(Selecao, ACancelledPopupKeepsTheKeyAndLeavingRestoresItsText) {
    pesquisa->SetrlValorChave(QStringLiteral("1"));
    entra();
    digita(QStringLiteral("tupi")); // two matches
    dialogos.answerModal(kovrel::ui::mrCancel);
    sai();
    ASSERT_EQ(dialogos.shown().size(), 1);
    // The one dialog shown was the popup, frmPesquisa.
    EXPECT_EQ(dialogos.shown()[0].formName, QStringLiteral("frmPesquisa"));
    EXPECT_EQ(pesquisa->rlValorChave(), QStringLiteral("1"));
    // The cancelled search keeps key 1, and leaving restores its display text over the typed tupi.
    EXPECT_EQ(edit().text(), QStringLiteral("Ferragens Tupi - Campinas"));

    pesquisa->Limpa();
    entra();
    digita(QStringLiteral("tupi"));
    dialogos.answerModal(kovrel::ui::mrCancel);
    sai();
    EXPECT_EQ(edit().text(), QStringLiteral("tupi")); // no key: the typed text stays
}

TEST_F(PesquisaClientes, TheFocusColourIsUsedOnlyOnceSet) {
    // The edit's own base colour, which stays until a focus colour has been set.
    const QColor propria = edit().palette().color(QPalette::Base);
    entra();
    EXPECT_EQ(edit().palette().color(QPalette::Base), propria);
    pesquisa->setRlFocusColor(Qt::yellow); // while focused: at once
    EXPECT_EQ(edit().palette().color(QPalette::Base), QColor(Qt::yellow));
    sai();
    EXPECT_EQ(edit().palette().color(QPalette::Base), propria);
    entra();
    EXPECT_EQ(edit().palette().color(QPalette::Base), QColor(Qt::yellow));
    sai();
    EXPECT_EQ(edit().palette().color(QPalette::Base), propria);
}

TEST(CodigoAtalho, KeyCodePlusModifierBits) {
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mods;
        int codigo;
    };
    const QList<Caso> casos{
        {Qt::Key_F3, Qt::NoModifier, 114},
        {Qt::Key_F3, Qt::ShiftModifier | Qt::AltModifier, 0xA072},
        {Qt::Key_P, Qt::ControlModifier, 0x4050},
        {Qt::Key_5, Qt::NoModifier, 0x35},
        {Qt::Key_Insert, Qt::NoModifier, 0x2D},
        {Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier, 0x607B},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
    };
    // Worked from the cases: F3 alone is 114 (0x72); Ctrl adds 0x4000 to P's 0x50; Ctrl with Shift
    // adds 0x6000 to F12's 0x7B; a modifier key by itself gives 0.
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoAtalho(c.tecla, c.mods), c.codigo) << c.tecla;
}

} // namespace
