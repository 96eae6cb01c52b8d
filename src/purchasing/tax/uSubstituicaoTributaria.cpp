/*
 * Reads from the database what the ST computation needs for one item and hands it to
 * calculaSubstituicao. CalculaSubstituicaoTributaria first checks the supplier against an
 * exemption query, then reads the item's substitution row (final-consumer or regular), company and
 * configuration switches, and the base reduction found through the item's fiscal classification
 * and CFOP. It returns the amount and leaves the base in the global BaseCalculoST, which is reset
 * at each call. In verification mode the step report is shown as a warning message.
 */
#include "purchasing/tax/uSubstituicaoTributaria.h"

#include "datamodules/modulos.h"
#include "db/query.h"
#include "host/hosttext.h"
#include "purchasing/tax/calculosubstituicao.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"

#include <QCoreApplication>

using kovrel::host::readHostText;

// Written by CalculaSubstituicaoTributaria: 0 after any early return, otherwise the base of the
// last computation.
long double BaseCalculoST = 0;

// Returns 0 when the item has no EmpresaIE row for the company; only the first row is read.
int ClassificacaoFiscalItem(const QString& CodIE, int CodFamilia, int CodEmpresa) {
    kovrel::db::Query q(dmDados->Conexao());
    q.setSql(QStringLiteral("select CodClassFiscal from EmpresaIE WHERE Codie = :xCodIE AND "
                            "codFamilia = :xCodFamilia AND codEmpresa = :xCodEmpresa "));
    q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    q.open();
    return q.eof() ? 0 : static_cast<int>(q.field(0)->asInteger());
}

// Returns the reduction percent for the two states, the classification and the CFOP, from the
// final-consumer column when ConsumidorFinal is exactly "Sim"; with no row it returns 0.
long double ReducaoBaseCalculo(const QString& UFOrigem, const QString& UFDestino, int ClassFiscal,
                               int CodCFOP, const QString& ConsumidorFinal) {
    kovrel::db::Query q(dmDados->Conexao());
    q.setSql(QStringLiteral("select RedBaseCalc, RedBaseCalc_cf from reducaobasecalculo WHERE "
                            "origem = :xOrigem AND destino = :xDestino AND codclassfiscal = "
                            ":xClassfiscal AND codcfop = :xCodcfop "));
    q.paramByName(QStringLiteral("xOrigem")).setAsString(UFOrigem);
    q.paramByName(QStringLiteral("xDestino")).setAsString(UFDestino);
    q.paramByName(QStringLiteral("xClassfiscal")).setAsInteger(ClassFiscal);
    q.paramByName(QStringLiteral("xCodcfop")).setAsInteger(CodCFOP);
    q.open();
    if (q.eof())
        return 0;
    return q
        .fieldByName(ConsumidorFinal == u"Sim" ? QStringLiteral("REDBASECALC_CF")
                                               : QStringLiteral("REDBASECALC"))
        ->asFloat();
}

long double CalculaSubstituicaoTributaria(int CodFornecedor, const QString& ConsumidorFinal,
                                          const QString& CodIE, long double Preco, int CodFamilia,
                                          int CodEmpresa, const QString& UFOrigem,
                                          const QString& UFDestino, int CodCFOP, long double Qtdade,
                                          long double AliquotaIPI, long double AliquotaICMS,
                                          long double Frete, const QString& OptanteSimples,
                                          long double Despesa1, long double Despesa2) {
    // Reset first, so every early return below leaves 0.
    BaseCalculoST = 0;

    kovrel::db::Query& isento = *dmCadastroSQL->qVerificaSubstTributaria;
    {
        // The guard closes the shared query when the block is left, including through the return.
        kovrel::db::ClosesOnExit f{isento};
        isento.close();
        isento.paramByName(QStringLiteral("xCodpessoa")).setAsInteger(CodFornecedor);
        isento.open();
        // Any row for the supplier means no substitution, and 0 is returned.
        if (!isento.eof())
            return 0;
    }

    // The final-consumer query is used only when ConsumidorFinal is exactly "Sim".
    kovrel::db::Query& q = ConsumidorFinal == u"Sim" ? *dmCadastroSQL->qSubstituicaoTributariaCF
                                                     : *dmCadastroSQL->qSubstituicaoTributaria;
    kovrel::purchasing::LinhaSubstituicao linha;
    {
        kovrel::db::ClosesOnExit f{q};
        q.close();
        q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE);
        q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
        q.paramByName(QStringLiteral("xOrigem")).setAsString(UFOrigem);
        q.paramByName(QStringLiteral("xDestino")).setAsString(UFDestino);
        q.open();
        if (q.eof())
            return 0;
        linha.Margem_Substituicao = q.fieldByName(QStringLiteral("MARGEM_SUBSTITUICAO"))->asFloat();
        linha.ICMS_Substituicao = q.fieldByName(QStringLiteral("ICMS_SUBSTITUICAO"))->asFloat();
        linha.ICMS = q.fieldByName(QStringLiteral("ICMS"))->asFloat();
    }
    // Written as a negation, so a NaN rate returns 0 as well as a rate of 0 or below.
    if (!(linha.ICMS_Substituicao > 0))
        return 0;

    kovrel::purchasing::EntradaSubstituicao e;
    e.ConsumidorFinal = ConsumidorFinal;
    e.UFOrigem = UFOrigem;
    e.UFDestino = UFDestino;
    e.OptanteSimples = OptanteSimples;
    e.Preco = Preco;
    e.Qtdade = Qtdade;
    e.AliquotaIPI = AliquotaIPI;
    e.AliquotaICMS = AliquotaICMS;
    e.Frete = Frete;
    e.Despesa1 = Despesa1;
    e.Despesa2 = Despesa2;
    // A null company gives false; a null configuration gives IPI in the base and 0 for expenses;
    // IPI stays in the base unless the text is exactly "Não".
    e.IcmsPelaSubstituicao =
        EmpresaLogada && readHostText(EmpresaLogada->IcmsPelaSubstituicao) == u"Sim";
    e.IpiNaBaseST = !ConfigSistema || readHostText(ConfigSistema->IpiNaBaseST) != u"Não";
    e.DespesasNaBaseST = ConfigSistema ? ConfigSistema->DespesasNaBaseST : 0;

    // An item with no classification is looked up with classification 0.
    const long double reducao = ReducaoBaseCalculo(
        UFOrigem, UFDestino, ClassificacaoFiscalItem(CodIE, CodFamilia, CodEmpresa), CodCFOP,
        ConsumidorFinal);
    const kovrel::purchasing::ResultadoSubstituicao r =
        kovrel::purchasing::calculaSubstituicao(e, linha, reducao);
    // The base is stored before the verification message is shown.
    BaseCalculoST = r.BaseCalculoST;
    if (kovrel::purchasing::modoVerificacao(QCoreApplication::arguments()))
        Mensagem(QString(), r.Passos, kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"),
                 0);
    return r.Valor;
}
