// The apportionment operations on the current user's lines in progress.
#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "costcentres/centrosfixture.h"

#include "datamodules/dmDados.h"

namespace {

// Four centres: centre 1 ("P.1") with 10, 11 and 12 (P.010 to P.012) under it. The tests use
// project ids 10 to 12.
class GerenteRateio : public CentrosFixture {
protected:
    GerenteRateio() {
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        centro(false, 12, 1, "1.3", "Pintura", "P.012");
    }

    // The lines in progress: user, kind, project, percentage, code.
    QList<QVariantList> linhas() {
        // The lines of every user are read, so a test can check that another user's lines survive.
        return db.select("select CODUSUARIO, TIPO_DOC, CODCCPROJETOS, PERCENTUAL, CODRATEIO from "
                         "TEMP_RATEIO_DOCUMENTO order by CODUSUARIO, CODSEQ");
    }
    // Adds a 100% line of another user, with sequence 1 and apportionment code 500, so the
    // operations can be shown to leave it alone.
    void linhaDeOutro(int usuario, const char* tipo, int projeto) {
        db.insert("TEMP_RATEIO_DOCUMENTO", {{"CODEMPRESA", 1},
                                            {"CODUSUARIO", usuario},
                                            {"CODSEQ", 1},
                                            {"CODRATEIO", 500},
                                            {"CODCCPROJETOS", projeto},
                                            {"TIPO_DOC", tipo},
                                            {"PERCENTUAL", 100}});
    }
};

TEST_F(GerenteRateio, LinesOfTheUserAndTheirSums) {
    EXPECT_DOUBLE_EQ(PercentualRateio(1, "OC"), 0);
    EXPECT_TRUE(InsereRateio(1, 40, 10, "OC", 33.333333));
    EXPECT_FALSE(UtilizaRateio(1, "OC")); // one line is no apportionment
    // The two lines sum to exactly 100: 33.333333 + 66.666667.
    EXPECT_TRUE(InsereRateio(1, 40, 11, "OC", 66.666667));
    EXPECT_TRUE(UtilizaRateio(1, "OC"));
    EXPECT_DOUBLE_EQ(PercentualRateio(1, "OC"), 100);
    EXPECT_FALSE(UtilizaRateio(1, "CC"));
    EXPECT_FALSE(dmDados->EmTransacao()); // each committed its own

    // The same project again: refused with message 85, nothing written.
    EXPECT_FALSE(InsereRateio(1, 40, 10, "OC", 5));
    EXPECT_EQ(mensagens(), QStringList{"Centro de Custo já informado!"});
    EXPECT_EQ(linhas().size(), 2);

    // Changing a line to another line's project is refused too; to a
    // free project it goes.
    const int seq =
        db.scalar("select CODSEQ from TEMP_RATEIO_DOCUMENTO where CODCCPROJETOS = 11").toInt();
    EXPECT_FALSE(AlteraRateio(1, seq, 40, 10, "OC", 50));
    EXPECT_TRUE(AlteraRateio(1, seq, 40, 12, "OC", 50));
    // The lines come back as user 7, the fixture's logged-in user; only the changed line's project
    // and percentage differ.
    EXPECT_EQ(linhas(),
              QList<QVariantList>({{7, "OC", 10, 33.333333, 40}, {7, "OC", 12, 50.0, 40}}));
    EXPECT_TRUE(ExcluiRateio(1, seq));
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(GerenteRateio, ClearingTouchesOnlyWhatItNames) {
    linhaDeOutro(8, "OC", 10); // another user
    InsereRateio(1, 40, 10, "OC", 100);
    InsereRateio(1, 41, 11, "CCD", 100);
    // Clearing user 7's "OC" lines keeps user 7's "CCD" line and user 8's "OC" line.
    EXPECT_TRUE(LimpaRateioDocumento(1, 7, "OC"));
    EXPECT_EQ(linhas(),
              QList<QVariantList>({{7, "CCD", 11, 100.0, 41}, {8, "OC", 10, 100.0, 500}}));
    InsereRateio(1, 40, 10, "OC", 100);
    EXPECT_TRUE(LimpaRateioTemporario(1)); // every kind of the user
    EXPECT_EQ(linhas(), QList<QVariantList>({{8, "OC", 10, 100.0, 500}}));
}

TEST_F(GerenteRateio, ApportionmentCodes) {
    // No lines and no saved apportionment: a new code each time.
    const int primeiro = RetornaCodRateio(1, 1201, 0, 501, "OC");
    EXPECT_GT(primeiro, 0);
    EXPECT_EQ(ProximoCodRateio(1), primeiro + 1);
    EXPECT_FALSE(dmDados->EmTransacao());
    // The saved apportionment of the document.
    db.rows("RATEIO_DOCUMENTO",
            {"CODEMPRESA", "CODRATEIO", "CODSEQ", "TIPO_DOC", "DOC", "NUMSERIE", "CODPESSOA",
             "CODCCPROJETOS", "PERCENTUAL"},
            {{1, 77, 1, "OC", 1201, 0, 501, 10, 60}, {1, 77, 2, "OC", 1201, 0, 501, 11, 40}});
    EXPECT_EQ(RetornaCodRateio(1, 1201, 0, 501, "OC"), 77);
    // Document 1202 has nothing saved, so it gets a new code, which is above the saved 77.
    EXPECT_GT(RetornaCodRateio(1, 1202, 0, 501, "OC"), 77); // codes never repeat
    // Loading the document puts its lines in progress.
    linhaDeOutro(7, "OC", 12);
    // Loading replaces user 7's "OC" line for project 12 with the two saved lines of document
    // 1201, both with code 77.
    EXPECT_TRUE(CarregaRateioTemporario("OC", 1, 1201, 0, 501));
    EXPECT_EQ(linhas(), QList<QVariantList>({{7, "OC", 10, 60.0, 77}, {7, "OC", 11, 40.0, 77}}));
}

TEST_F(GerenteRateio, GravaRateioUnicoKeepsTheDocumentsCode) {
    db.rows("RATEIO_DOCUMENTO",
            {"CODEMPRESA", "CODRATEIO", "CODSEQ", "TIPO_DOC", "DOC", "NUMSERIE", "CODPESSOA",
             "CODCCPROJETOS", "PERCENTUAL"},
            {{1, 77, 1, "OC", 1201, 0, 501, 10, 60}});
    InsereRateio(1, 40, 12, "CC", 100);
    // Project 0 and project 999999 both leave the line count at 1.
    for (int nenhum : {0, 999999}) {
        EXPECT_TRUE(GravaRateioUnico(1, 1201, 0, 501, nenhum, "OC", 100));
        EXPECT_EQ(linhas().size(), 1);
    }
    // With a real project, the user's lines are replaced by one 100% line under the document's
    // saved code 77; the "CC" line is gone as well.
    EXPECT_TRUE(GravaRateioUnico(1, 1201, 0, 501, 11, "OC", 100));
    EXPECT_EQ(linhas(), QList<QVariantList>({{7, "OC", 11, 100.0, 77}}));
}

// Inside a transaction opened by the caller nothing is committed: the rollback removes both the
// line and the sequence row.
TEST_F(GerenteRateio, InsideTheCallersTransactionTheEndIsTheCallers) {
    dmDados->IniciaTransacao();
    EXPECT_TRUE(InsereRateio(1, 40, 10, "OC", 100));
    EXPECT_FALSE(InsereRateio(1, 40, 10, "OC", 100));
    EXPECT_GT(ProximoCodRateio(1), 0);
    EXPECT_TRUE(dmDados->EmTransacao());
    dmDados->DesfazTransacao();
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(db.count("RATEIO_SEQUENCIA"), 0);
}

} // namespace
