/*
 * Answers the query assistant's data-dictionary questions from the dmDados module: a column's type
 * through a stored procedure, a view's component index, its field names, and the split of a T.C
 * name.
 */
#include "query/model/dicionario.h"

#include "datamodules/dmDados.h"
#include "db/dataset.h"
#include "db/storedproc.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"

QString TipoCampo(const QString& Tabela, const QString& Campo) {
    // The module's single stored-procedure object is reused, so each call overwrites the previous
    // call's parameters before running.
    kovrel::db::StoredProc& sp = *dmDados->spAchaTipoCampo;
    sp.paramByName(QStringLiteral("XNOMETABELA")).setAsString(Tabela);
    sp.paramByName(QStringLiteral("XNOMECAMPO")).setAsString(Campo);
    sp.execProc();
    return sp.paramByName(QStringLiteral("XTIPO")).asString();
}

int ProcuraComponente(const QString& Nome, TBuscaComponente Busca) {
    // Views are the dictionary's components (tag 1): a filter naming any
    // other component (a query, a procedure) must not reach or run it.
    for (int i = 0; i < dmDados->ComponentCount(); ++i)
        if ((Busca == TBuscaComponente::Todos || dmDados->ComponentTag(i) == 1) &&
            dmDados->ComponentName(i).compare(Nome, Qt::CaseInsensitive) == 0)
            return i;
    // The message is all the user sees, because the EAbort that follows aborts silently.
    MensagemParam(FormularioAtivo(),
                  QStringLiteral("O componente responsável pela visão @@1") + Nome +
                      QStringLiteral("1@@ não existe, entre em contato com o suporte Rulo."),
                  kovrel::ui::MsgDlgType::Error, QStringLiteral("FenkWin"), 26);
    throw kovrel::EAbort();
}

QStringList CamposDoComponente(int Indice) {
    kovrel::db::Dataset* d = dmDados->ComponentDataset(Indice);
    if (!d)
        return {};
    // A closed dataset is opened so its fields can be read, and it is left open afterwards.
    if (!d->active())
        d->open();
    QStringList nomes;
    for (int i = 0; i < d->fieldCount(); ++i)
        nomes << d->field(i)->fieldName();
    return nomes;
}

void SeparaTabelaCampo(const QString& TabelaCampo, QString& Tabela, QString& Campo) {
    const qsizetype ponto = TabelaCampo.indexOf(u'.');
    Tabela = ponto < 0 ? QString() : TabelaCampo.left(ponto);
    // With no ".", ponto is -1 and mid(0) gives the whole text; "T.C.D" gives table "T" and column
    // "C.D".
    Campo = TabelaCampo.mid(ponto + 1);
}
