/*
 * Builds the report designer for the tests and reads the documents it prints. designerSobre opens
 * the statement on the shared dmDados query and wraps that query in a new grid whose columns take
 * the given titles. It publishes the grid through GradeRelatorio, replaces any foQR form with a
 * new one on the same connection, and shows foCfgRelat. designer() does the same over the
 * statement that GeraSql builds from def after consultaNotas. The destructor deletes the foQR form
 * and the assistant. itens, textos and agregadosLegiveis walk a generated Document's text items
 * page by page, matching them by name.
 */
#include "builder/montagemfixture.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/etapasassistente.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "ui/application.h"
#include "ui_AvGrupo.h"

#include <QApplication>
#include <QListWidget>

MontagemFixture::MontagemFixture() = default;

MontagemFixture::~MontagemFixture() {
    // qr is a plain pointer, so the form is found by its registered name and deleted here when the
    // test ends.
    delete kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR"));
    assistente.reset();
}

TfoCfgRelat& MontagemFixture::designer() {
    consultaNotas();
    return designerSobre(GeraSql(def), def.lbTituloCampo, def.lbUtilizadosCampos);
}

TfoCfgRelat& MontagemFixture::designerSobre(const QString& sql, const QStringList& titulos,
                                            const QStringList& utilizados, bool direto) {
    // With direto false the statement goes through AbreConsulta; otherwise the query is closed,
    // given the statement as it stands, and opened.
    const auto abre = [direto, &sql](kovrel::db::Query& consulta) {
        if (!direto)
            return AbreConsulta(consulta, sql);
        consulta.close();
        consulta.setSql(sql);
        consulta.open();
    };
    // consultaNotas runs only while ListaClassificado is empty, so a list a caller already set up
    // is kept.
    if (ListaClassificado.isEmpty())
        consultaNotas();
    assistente = std::make_unique<TfoRel>();
    assistente->findChild<QListWidget*>(QStringLiteral("lbUtilizadosCampos"))->addItems(utilizados);
    CriaFormsRelatorio();
    kovrel::db::Query& q = *dmDados->qConsulta;
    q.close();
    abre(q);
    grade = std::make_unique<kovrel::ui::TDBGrid3D>();
    grade->setDataset(&q);
    grade->addFieldColumns();
    // titulos.value(i) gives an empty title past the end of the list: with 5 columns and 3 titles,
    // columns 3 and 4 get no title.
    for (int i = 0; i < grade->columnCount(); ++i)
        grade->setColumnTitle(i, titulos.value(i));
    // GradeRelatorio points at the grid the fixture owns, so it stays valid only while grade
    // lives.
    GradeRelatorio = grade.get();
    // Any earlier foQR is deleted before the new one is created, so only one form goes by that
    // name.
    delete kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR"));
    qr = kovrel::ui::Application::instance().createForm<TfoQR>();
    // The template's own query shares the dmDados connection and is opened with the same statement
    // and the same direto choice.
    qr->qConsulta.setConnection(&q.connection());
    abre(qr->qConsulta);
    foCfgRelat->FormShow();
    return *foCfgRelat;
}

Ui::TfoAvGrupo& MontagemFixture::av() {
    return *foAvGrupo->ui;
}

// Every text item named exactly nome, in page order and then painting order; items that are not
// text are skipped.
QList<kovrel::report::TextItem> MontagemFixture::itens(const kovrel::report::Document& doc,
                                                       const QString& nome) {
    QList<kovrel::report::TextItem> r;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item))
                if (t->name == nome)
                    r << *t;
    return r;
}

// Matching is by prefix, so "TextosDados1" also takes "TextosDados10" and any later number
// starting with 1.
QStringList MontagemFixture::textos(const kovrel::report::Document& doc, const QString& prefixo) {
    QStringList r;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<kovrel::report::TextItem>(&item))
                if (t->name.startsWith(prefixo))
                    r << t->text;
    return r;
}

int agregadosLegiveis(const kovrel::report::Document& doc, const QString& texto,
                      const QString& rotulos) {
    int vistos = 0;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items) {
            const auto* t = std::get_if<kovrel::report::TextItem>(&item);
            if (!t || t->name != texto)
                continue;
            // The band's rect is found by the text item's band index, and labels are checked only
            // against items of that band on the same page.
            const QRectF faixa = page.bands.at(size_t(t->band)).rect;
            for (const auto& outro : page.items) {
                const auto* r = std::get_if<kovrel::report::TextItem>(&outro);
                if (!r || r->band != t->band || !r->name.startsWith(rotulos))
                    continue;
                // The count grows once per label for each occurrence of texto: two sum labels in
                // each of four group bands give 8.
                ++vistos;
                EXPECT_FALSE(r->rect.intersects(t->rect))
                    << r->name.toStdString() << " over " << texto.toStdString();
                EXPECT_LE(r->rect.bottom(), faixa.bottom()) << r->name.toStdString();
            }
        }
    return vistos;
}
