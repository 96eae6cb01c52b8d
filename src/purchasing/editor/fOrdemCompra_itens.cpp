// The lines of the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "services/uFENK.h"

namespace {

// The stored lines of an order, both kinds, with what the grid shows.
const char* const kLinhasOC =
    "select i.CODIE as CODIGO, i.CODFAMILIA, i.CODCCPROJETOS, i.QTDADE, i.PRECO, i.IPI, i.ICMS, "
    "i.PRAZOENTREGA, i.QTDADERECEBIDA, i.QTDADEFATURADA, ie.DESCRICAO, 'ITEM' as ORIGEM, "
    "i.ORIGEMPROGCOMPRAS, i.OBS, i.ICMSST, i.BCICMSST, i.DESCONTO "
    "from ITENSOC i, IE ie where ie.CODFAMILIA = i.CODFAMILIA "
    "and ie.CODIE = i.CODIE and i.CODEMPRESA = :xCodEmpresa and i.CODOC = :xCodOC "
    "union all "
    "select to_char(s.CODETAPA) as CODIGO, 0, s.CODCCPROJETOS, s.QTDADE, s.PRECO, 0, 0, s.PRAZO, "
    "s.QTDADERECEBIDA, s.QTDADEFATURADA, e.DESCRICAO, 'SERV', s.ORIGEMPROGCOMPRAS, '', 0, 0, 0 "
    "from ITENSOCSERVICO s, ETAPAS e where e.CODETAPA = s.CODETAPA and s.CODEMPRESA = :xCodEmpresa "
    "and s.CODOC = :xCodOC";

} // namespace

// filled by the lines work
void TfOrdemCompra::GeraTabelaTemp() {
    kovrel::db::Table& t = *TabelaTemporariaOC;
    LimpaTabelaTemp(t);
    kovrel::db::Query q(dmDados->Conexao());
    q.setSql(QString::fromLatin1(kLinhasOC));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(OrdemCompra->CodEmpresa);
    q.paramByName(QStringLiteral("xCodOC")).setAsInteger(OrdemCompra->CodOC);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        t.append();
        t.setFieldValue(QStringLiteral("CODOC"), NumeroOC.toInt());
        for (const char* c :
             {"CODFAMILIA", "CODIGO", "CODCCPROJETOS", "QTDADE", "PRECO", "IPI", "ICMS",
              "PRAZOENTREGA", "QTDADERECEBIDA", "QTDADEFATURADA", "DESCRICAO", "ORIGEM",
              "ORIGEMPROGCOMPRAS", "OBS", "ICMSST", "BCICMSST", "DESCONTO"}) {
            const QString nome = QString::fromLatin1(c);
            t.setFieldValue(nome, q.fieldByName(nome)->value());
        }
        const double qtdade = q.fieldByName(QStringLiteral("QTDADE"))->asFloat();
        const double preco = q.fieldByName(QStringLiteral("PRECO"))->asFloat();
        const double desconto = q.fieldByName(QStringLiteral("DESCONTO"))->asFloat();
        t.setFieldValue(QStringLiteral("PRECOBRUTO"),
                        qtdade != 0 ? preco + desconto / qtdade : preco);
        t.setFieldValue(QStringLiteral("VALORANTIGO"), preco);
        t.setFieldValue(QStringLiteral("QTDADEANTIGA"), qtdade);
        t.post();
    }
}

// filled by the lines work
void TfOrdemCompra::AtualizaTabelaTemp() {
    LimpaTabelaTemp(*TabelaTemporariaOC);
}
