/*
 * Calls the stored procedures behind the requirement dialogs directly through StoredProc. The
 * tests check which calls are refused and which rows are added. executa sets the named parameters,
 * runs the procedure and turns a thrown kovrel::Exception into the text before its first colon, or
 * an empty string when the call ran.
 */
#include "dialogosfixture.h"

#include "db/storedproc.h"
#include "text/exception.h"

namespace {

using Valores = QList<QPair<QString, QVariant>>;

class RotinasDialogos : public DialogosFixture {
protected:
    // Runs the routine; the refusal's text ("" when it ran).
    QString executa(const QString& nome, const Valores& valores) {
        kovrel::db::StoredProc sp(&db.connection(), nome);
        for (const auto& [param, valor] : valores)
            sp.paramByName(param).setValue(valor);
        try {
            sp.execProc();
        } catch (const kovrel::Exception& e) {
            // Keeping only the part before ':' compares the code, for example "ORA-20602", and not
            // the rest of the message.
            return e.message().section(QLatin1Char(':'), 0, 0);
        }
        return {};
    }
    // For items, `chave` goes to XCODFAMILIA as the family. For services, XTIPO "Serviço" is set
    // and the same key is the stage (2 is SOLD).
    static Valores manual(const char* tipo, int chave, const char* codigo, double qtdade) {
        return {{"XCODEMPRESA", 1},      {"XCODFAMILIA", chave}, {"XCODIGO", codigo},
                {"XQTDADE", qtdade},     {"XPRAZO", QVariant()}, {"XOBS", QVariant()},
                {"XDESCEVENTO", "Obra"}, {"XCODUSUARIO", 1},     {"XTIPO", tipo}};
    }
};

TEST_F(RotinasDialogos, PedidoManualSoDoQueAEmpresaTemNumeradoPorTabela) {
    struct Caso {
        const char* nome;
        Valores valores;
        const char* recusa;
    };
    // An item outside its family and an unknown stage are refused with ORA-20602, and a zero
    // quantity with ORA-20600.
    const QList<Caso> casos{
        {"item de outra família", manual("Item", 20, "CH-1", 5), "ORA-20602"},
        {"etapa de fora", manual("Serviço", 9, "XX", 5), "ORA-20602"},
        {"quantidade zero", manual("Item", 10, "CH-1", 0), "ORA-20600"},
        {"item", manual("Item", 10, "CH-2", 5), ""},
        {"etapa", manual("Serviço", 2, "SOLD", 1.5), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(executa("C_INCLUI_PROGCOMPRAS_MANUAL", c.valores), c.recusa);
    }
    // The new item row gets code 8 and the new service row gets code 5. Each follows its own
    // table's highest code.
    EXPECT_EQ(db.select("select CODPROG, CODIE, QTDADE from PROGRAMACAOCOMPRAS order by CODPROG"),
              (QList<QVariantList>{{7, "CH-1", 30.0}, {8, "CH-2", 5.0}}));
    EXPECT_EQ(db.select("select CODPROG, CODETAPA, QTDADE from PROGCOMPRASSERVICO "
                        "order by CODPROG"),
              (QList<QVariantList>{{4, 1, 8.0}, {5, 2, 1.5}}));
}

TEST_F(RotinasDialogos, ParteDesmembradaSoEmTabelaConhecida) {
    // The unknown XTABELA "zz" is refused with ORA-20601. "pc" then inserts row 8 as not released,
    // with no release date.
    Valores parte{{"XTABELA", "zz"}, {"XCODEMPRESA", 1},   {"XCODFAMILIA", 10}, {"XCODIE", "CH-1"},
                  {"XQTDADE", 3},    {"XLIBERADO", "Não"}, {"XCODETAPA", "0"},  {"XCODUSUARIO", 1}};
    EXPECT_EQ(executa("C_INCLUIPROGCOMPRA_DESMEMBRADA", parte), "ORA-20601");
    parte[0].second = "pc";
    EXPECT_EQ(executa("C_INCLUIPROGCOMPRA_DESMEMBRADA", parte), "");
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS", "CODPROG = 8 and LIBERADO = 'Não' "
                                             "and DATALIBERACAO is null"),
              1);
}

} // namespace
