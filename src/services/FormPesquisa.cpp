/*
 * Builds the lookup popup from its designed layout and keeps the panel and grid stretched with the
 * window while the buttons stay pinned to the bottom-right corner. The grid is read-only and a
 * double-click confirms. "Novo..." and the Insert key both run IncluiRegistro, which creates the
 * registration form by name through CriaFormulario and, on OK, reopens the lookup's query with
 * ReabreConsulta before handing over the new key. The anchors are recorded once in the
 * constructor, so AjustaControles and SemInclusao only work on those stored distances.
 */
#include "services/FormPesquisa.h"

#include "db/query.h"
#include "services/origempesquisa.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui_FormPesquisa.h"

#include <QApplication>
#include <QKeyEvent>

TfrmPesquisa::TfrmPesquisa(QWidget* parent)
    : Form(QStringLiteral("frmPesquisa"), parent), ui_(new Ui::TfrmPesquisa) {
    ui_->setupUi(this);
    pnDetalhes = ui_->pnDetalhes;
    grdPesquisa = ui_->grdPesquisa;
    btnConfirmar = ui_->btnConfirmar;
    btnCancelar = ui_->btnCancelar;
    btnNovo = ui_->btnNovo;

    // Single border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Anchors are taken from the geometry setupUi left, before any resize. The panel and grid keep
    // all four distances; the buttons keep only the right and bottom ones.
    ancora(pnDetalhes, true);
    ancora(grdPesquisa, true);
    for (QWidget* botao : {btnConfirmar, btnCancelar, btnNovo})
        ancora(botao, false);
    setMinimumSize(300, 200);
    setMaximumSize(600, 307);

    using Grade = kovrel::ui::TDBGrid3D;
    grdPesquisa->setOptions(Grade::Titles | Grade::Indicator | Grade::ColLines | Grade::RowLines |
                            Grade::Tabs | Grade::RowSelect | Grade::ConfirmDelete |
                            Grade::CancelOnExit);
    grdPesquisa->setReadOnly(true);
    connectHandler(grdPesquisa, &Grade::dblClick, [this] { btnConfirmar->click(); });

    bindModalResult(btnConfirmar, kovrel::ui::mrOk);
    bindModalResult(btnCancelar, kovrel::ui::mrCancel);
    setCancelButton(btnCancelar);
    // Unlike the Insert key, this button closes the popup with mrOk after the inclusion.
    connectHandler(btnNovo, &QPushButton::clicked, [this] {
        IncluiRegistro();
        setModalResult(kovrel::ui::mrOk);
    });

    // The form sees keys before its controls.
    qApp->installEventFilter(this);
    LigaTrataErro(*this);
}

TfrmPesquisa::~TfrmPesquisa() {
    // The filter was installed on the whole application, so it is removed before this object goes
    // away.
    qApp->removeEventFilter(this);
    grdPesquisa->setDataset(nullptr);
}

void TfrmPesquisa::ancora(QWidget* controle, bool todosOsLados) {
    const QRect r = controle->geometry();
    const QSize pai = controle->parentWidget()->size();
    // Right and bottom distances count from the control's far edge. A control at left 10, width
    // 100 in a 400-wide parent has right() 109, so direita = 400 - 109 - 1 = 290, and
    // AjustaControles gives back width 400 - 10 - 290 = 100.
    ancoras_.append({controle, todosOsLados, r.left(), r.top(), pai.width() - r.right() - 1,
                     pai.height() - r.bottom() - 1});
}

void TfrmPesquisa::AjustaControles() {
    for (const Ancora& a : ancoras_) {
        const QSize pai = a.controle->parentWidget()->size();
        if (a.todosOsLados) {
            a.controle->setGeometry(a.esquerda, a.topo, pai.width() - a.esquerda - a.direita,
                                    pai.height() - a.topo - a.base);
        } else {
            // Buttons keep their own size and are only moved, so their right and bottom gaps stay
            // fixed.
            const QSize s = a.controle->size();
            a.controle->move(pai.width() - a.direita - s.width(),
                             pai.height() - a.base - s.height());
        }
    }
}

void TfrmPesquisa::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    AjustaControles();
}

void TfrmPesquisa::SemInclusao() {
    btnNovo->hide();
    for (Ancora& a : ancoras_) {
        // A smaller right distance moves these two buttons 96 pixels right, into the place of the
        // hidden one; AjustaControles applies it at once.
        if (a.controle == btnConfirmar || a.controle == btnCancelar)
            a.direita -= 96;
    }
    setMinimumWidth(200);
    AjustaControles();
}

bool TfrmPesquisa::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Insert) {
        auto* controle = qobject_cast<QWidget*>(objeto);
        // Keys in other windows pass through. Inside the popup the key is consumed, so no control
        // handles Insert as well.
        if (controle && controle->window() == this) {
            kovrel::ui::guard(this, [this] { IncluiRegistro(); });
            return true;
        }
    }
    return Form::eventFilter(objeto, evento);
}

void TfrmPesquisa::IncluiRegistro() {
    // Nothing happens without a lookup, or when the named form is not a dialog.
    if (!Pesquisa)
        return;
    std::unique_ptr<QWidget> cadastro(CriaFormulario(Pesquisa->rlFormInclusao()));
    auto* dialogo = qobject_cast<QDialog*>(cadastro.get());
    if (!dialogo)
        return;
    if (kovrel::ui::Dialogs::showModal(*dialogo) == kovrel::ui::mrOk) {
        // The query is reopened first, so the stored record is among its rows when the lookup is
        // given its key.
        ReabreConsulta(*Pesquisa);
        Pesquisa->SetrlValorChave(dialogo->property("HelpFile").toString());
    }
}

QWidget* CriaFormulario(const QString& Nome) {
    auto& aplicacao = kovrel::ui::Application::instance();
    QWidget* form = nullptr;
    // Any failure of the registry's create becomes one exception saying the form class may not be
    // registered.
    try {
        form = aplicacao.classes().create(Nome);
    } catch (...) {
        throw kovrel::Exception(
            QStringLiteral("Erro: é possível que classe de formulário não esteja registrada."));
    }
    aplicacao.adopt(form);
    return form;
}

void ReabreConsulta(TOrigemPesquisa& Pesquisa) {
    // Closing and then opening runs the same statement again, so rows added since are seen.
    Pesquisa.Consulta().close();
    Pesquisa.Consulta().open();
}
