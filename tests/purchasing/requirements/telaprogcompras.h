/*
 * Fixture that opens the TfProgCompras form offscreen over ProgComprasFixture's rows, with the
 * grid layout file redirected into a temporary folder. Tests call abre() for a fresh form, read
 * the grid rows as keys like "E1", and mark or move to rows by those keys. The destructor closes
 * the form and undoes each global setting the constructor and tests touched.
 */
#pragma once

// The requirements list opened offscreen on the fixture, with its grid's
// layout file in a temporary folder and every dialog scripted.
#include "progcomprasfixture.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "db/query.h"
#include "purchasing/requirements/ligacoes.h"
#include "purchasing/requirements/uProgCompras.h"
#include "ui/dbgrid.h"
#include "ui/gridlayoutfile.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

class TelaProgCompras : public ProgComprasFixture {
protected:
    TelaProgCompras() : TelaProgCompras(QStringLiteral(":memory:")) {}
    explicit TelaProgCompras(const QString& Arquivo) : ProgComprasFixture(Arquivo) {
        // Set before estado() and before any form opens, so the grid layout is read and written
        // under pasta, which already exists because members are built before this body runs.
        kovrel::ui::setGridLayoutFile(pasta.filePath(QStringLiteral("kovrel-host.ini")));
        estado();
    }
    // The form closes first, then the supplier search hook is reset, the object
    // fSelecionaCentroCustos() returns is deleted, and the layout file is cleared.
    ~TelaProgCompras() override {
        fecha();
        progcompras::DefinePesquisaFornecedor({});
        delete &fSelecionaCentroCustos();
        kovrel::ui::setGridLayoutFile({});
    }

    TfProgCompras& abre() {
        fecha();
        tela = new TfProgCompras;
        // Unchecked before show, so the first load already takes every period.
        tela->ckUsarFiltroData->setChecked(false); // every period
        tela->show();
        return *tela;
    }
    void fecha() {
        if (tela)
            tela->close();
        // Flushes pending deferred deletions so whatever the close queued is destroyed now; tela,
        // a QPointer, reads null once its form is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The rows shown, as origin initial + CODPROG.
    QStringList linhas() const {
        QStringList r;
        const kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        for (int i = 0; i < g.rowCount(); ++i) {
            const kovrel::ui::TDBGrid3D::RowView v(g, i);
            r << v.text(QStringLiteral("ORIGEM")).left(1) + v.text(QStringLiteral("CODPROG"));
        }
        return r;
    }
    // A key not in the grid gives -1.
    int linha(const QString& chave) const { return static_cast<int>(linhas().indexOf(chave)); }
    void marca(std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            tela->dbgProgCompras->setMarked(linha(QString::fromLatin1(c)), true);
    }
    void vaiPara(const char* chave) {
        tela->ProgramacaoDeCompras->gotoBookmark(
            tela->ProgramacaoDeCompras->bookmarkAt(linha(QString::fromLatin1(chave))));
    }
    QStringList mensagens() const { return dialogos.messages(); }

    QTemporaryDir pasta;
    kovrel::ui::ScriptedDialogs dialogos;
    QPointer<TfProgCompras> tela;
};
