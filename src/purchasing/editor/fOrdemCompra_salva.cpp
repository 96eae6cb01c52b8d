// Saving the order shown by the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "services/uFENK.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "ui/dateedit.h"
#include "ui/richedit.h"
#include "ui_fOrdemCompra.h"

#include <QCheckBox>
#include <QDateTime>

namespace {

QVariant Data(const char* texto) {
    const QDate d = kovrel::ui::TDateEdit::parse(kovrel::host::readHostText(texto));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

QVariant Codigo(int valor) {
    return valor > 0 ? QVariant(valor) : QVariant();
}

void Executa(const QString& sql, const QVariantMap& valores) {
    kovrel::db::Query q(dmDados->Conexao());
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.execSQL();
}

} // namespace

// filled by the save work: the header, the lines and the special
// instalments, in one transaction; the edit lock ends with it.
bool TfOrdemCompra::SalvamentoOrdemCompra() {
    TOrdemCompra& o = *OrdemCompra;
    const int empresa = EmpresaLogada->CodEmpresa;
    const bool nova = Modo != QLatin1String("A");
    try {
        dmDados->IniciaTransacao();
        int codigo = NumeroOC.toInt();
        if (nova) {
            kovrel::db::Query q(dmDados->Conexao());
            q.setSql(QStringLiteral("select nvl(max(CODOC), 0) + 1 from OC where CODEMPRESA = :e"));
            q.paramByName(QStringLiteral("e")).setAsInteger(empresa);
            q.open();
            codigo = int(q.field(0)->asInteger());
        }
        const QVariantMap chave{{QStringLiteral("e"), empresa}, {QStringLiteral("oc"), codigo}};
        for (const char* t : {"delete from ITENSOC where CODEMPRESA = :e and CODOC = :oc",
                              "delete from ITENSOCSERVICO where CODEMPRESA = :e and CODOC = :oc",
                              "delete from CONDESPOC where CODEMPRESA = :e and CODOC = :oc",
                              "delete from OC where CODEMPRESA = :e and CODOC = :oc"})
            Executa(QString::fromLatin1(t), chave);
        QVariantMap c = chave;
        c[QStringLiteral("data")] = Data(o.Data);
        c[QStringLiteral("forn")] = o.CodFornecedor;
        c[QStringLiteral("transp")] = Codigo(o.CodTransportadora);
        c[QStringLiteral("sol")] = Codigo(o.CodUsuarioSolicitante);
        c[QStringLiteral("comp")] = Codigo(o.CodUsuarioComprador);
        c[QStringLiteral("aut")] = Copiando ? QVariant() : Codigo(o.CodUsuarioAutorizador);
        c[QStringLiteral("cond")] = Codigo(o.CodCondPgto);
        c[QStringLiteral("ccc")] = Codigo(o.CodCCContas);
        c[QStringLiteral("ccp")] = Codigo(o.CodCCProjetos);
        c[QStringLiteral("moeda")] = o.CodMoeda;
        c[QStringLiteral("status")] = Codigo(o.CodStatus);
        c[QStringLiteral("prazo")] = Data(o.PrazoFinanceiro);
        c[QStringLiteral("dataaut")] = Copiando ? QVariant() : Data(o.DataAutorizacao);
        c[QStringLiteral("total")] = o.Total;
        c[QStringLiteral("gerar")] = ui().checkNaoGerarFinanceiro->isChecked() ? "N" : "S";
        Executa(QStringLiteral(
                    "insert into OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODTRANSPORTADORA, "
                    "CODUSUARIOSOLICITANTE, CODUSUARIOCOMPRADOR, CODUSUARIOAUTORIZADOR, "
                    "CODCONDPGTO, CODCCCONTAS, CODCCPROJETOS, CODMOEDA, CODSTATUS, "
                    "PRAZOFINANCEIRO, DATAAUTORIZACAO, TOTAL, GERARFINANCEIRO) values (:e, :oc, "
                    ":data, :forn, :transp, :sol, :comp, :aut, :cond, :ccc, :ccp, :moeda, "
                    ":status, :prazo, :dataaut, :total, :gerar)"),
                c);
        kovrel::db::Table& t = *TabelaTemporariaOC;
        for (t.first(); !t.eof(); t.next()) {
            QVariantMap l = chave;
            for (const char* f :
                 {"CODFAMILIA", "CODIGO", "CODCCPROJETOS", "QTDADE", "PRECO", "QTDADERECEBIDA",
                  "QTDADEFATURADA", "PRAZOENTREGA", "IPI", "ICMS", "DESCONTO"})
                l[QString::fromLatin1(f)] = t.fieldByName(QString::fromLatin1(f))->value();
            const bool item =
                t.fieldByName(QStringLiteral("ORIGEM"))->asString() == QLatin1String("ITEM");
            if (!item)
                for (const char* f : {"CODFAMILIA", "IPI", "ICMS", "DESCONTO"})
                    l.remove(QString::fromLatin1(f));
            Executa(item ? QStringLiteral(
                               "insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, "
                               "CODCCPROJETOS, QTDADE, PRECO, QTDADERECEBIDA, QTDADEFATURADA, "
                               "PRAZOENTREGA, IPI, ICMS, DESCONTO) values (:e, :oc, :CODFAMILIA, "
                               ":CODIGO, :CODCCPROJETOS, :QTDADE, :PRECO, :QTDADERECEBIDA, "
                               ":QTDADEFATURADA, :PRAZOENTREGA, :IPI, :ICMS, :DESCONTO)")
                         : QStringLiteral(
                               "insert into ITENSOCSERVICO (CODEMPRESA, CODOC, CODETAPA, "
                               "CODCCPROJETOS, QTDADE, PRECO, QTDADERECEBIDA, QTDADEFATURADA, "
                               "PRAZO) values (:e, :oc, :CODIGO, :CODCCPROJETOS, :QTDADE, :PRECO, "
                               ":QTDADERECEBIDA, :QTDADEFATURADA, :PRAZOENTREGA)"),
                    l);
        }
        QVariantMap temp = chave;
        temp[QStringLiteral("usu")] = UsuarioLogado->CodUsuario;
        temp[QStringLiteral("antes")] = NumeroOC.toInt();
        Executa(QStringLiteral("insert into CONDESPOC (CODEMPRESA, CODOC, VENCIMENTO, VALOR, OBS) "
                               "select CODEMPRESA, :oc, VENCIMENTO, VALOR, OBS from TEMP_CONDESPOC "
                               "where CODUSUARIO = :usu and CODEMPRESA = :e and CODOC = :antes"),
                temp);
        Executa(QStringLiteral("update TEMP_CONDESPOC set CODOC = :oc where CODUSUARIO = :usu "
                               "and CODEMPRESA = :e and CODOC = :antes"),
                temp);
        dmDados->ConfirmaTransacao();
        NumeroOC = QString::number(codigo);
        o.CodOC = codigo;
        o.CodEmpresa = empresa;
    } catch (const kovrel::Exception& e) {
        TrataErro(e, false, true, FormularioAtivo(), ControleAtivo(),
                  QStringLiteral("uOrdemCompra"));
        return false;
    }
    Modo = QStringLiteral("A");
    Alterado = ItensAlterados = CondEspAlterada = false;
    EdicaoEmCurso = false;
    HabilitaSalvar(false);
    LiberaBloqueio();
    return true;
}
