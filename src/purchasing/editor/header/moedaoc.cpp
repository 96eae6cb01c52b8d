/*
 * Handles a change of an order's currency by checking whether the new currency has any rate and by
 * converting the money fields of every line. The conversion makes two passes over the line table.
 * It computes all the new values first and writes them afterwards, with the grid's controls off,
 * and the starting row is restored at the end.
 */
#include "purchasing/editor/header/moedaoc.h"

#include "db/query.h"
#include "db/table.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/precoslinha.h"

#include <QList>
#include <QPair>
#include <QVariant>

bool UltimaCotacaoMoeda(int CodMoeda) {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(QStringLiteral(
        "Select data, cotacao from Cotacoes where codMoeda = :xCodMoeda order by data desc"));
    q.paramByName(QStringLiteral("xCodMoeda")).setAsInteger(CodMoeda);
    q.open();
    // Any row at all counts; the rates themselves are not read.
    return !q.eof();
}

void ConverteMoedaItens(kovrel::db::Table& Itens, int MoedaAnterior, int CodMoeda,
                        int CasasDecimais) {
    static const char* const valores[] = {"PRECO", "PRECOBRUTO", "DESCONTO", "ICMSST", "BCICMSST"};
    if (!Itens.active() || Itens.isEmpty())
        return;
    Itens.checkBrowseMode();
    Itens.disableControls();
    // Restores the starting row and re-enables the controls on every exit, including an exception
    // thrown while converting.
    struct Reativa {
        kovrel::db::Table& t;
        kovrel::db::Bookmark volta;
        ~Reativa() {
            t.gotoBookmark(volta);
            t.enableControls();
        }
    } reativa{Itens, Itens.bookmark()};
    // Every value is converted before any line changes: a refused
    // conversion leaves the lines as they were.
    QList<QPair<kovrel::db::Bookmark, QVariantList>> novos;
    for (Itens.first(); !Itens.eof(); Itens.next()) {
        QVariantList linha;
        for (const char* nome : valores) {
            const auto* campo = Itens.fieldByName(QString::fromLatin1(nome));
            linha << (campo->isNull() ? QVariant()
                                      : QVariant(kovrel::purchasing::arredondaPreco(
                                            kovrel::purchasing::valorConvertido(
                                                MoedaAnterior, CodMoeda, campo->asFloat()),
                                            CasasDecimais)));
        }
        novos.append({Itens.bookmark(), linha});
    }
    for (const auto& [linha, novo] : novos) {
        Itens.gotoBookmark(linha);
        Itens.edit();
        for (int i = 0; i < novo.size(); ++i)
            if (!novo[i].isNull())
                Itens.setFieldValue(QString::fromLatin1(valores[i]), novo[i]);
        Itens.post();
    }
}
