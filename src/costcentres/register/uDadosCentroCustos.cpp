/*
 * Edits one cost centre in a modal dialog whose public members the caller fills before showing and
 * reads back after modal result 1. Layout chooses which optional controls appear and sets the
 * height. formShow caps text lengths from the table's declared sizes, splits the tree code, and
 * either clears the fields (Operacao "I") or loads them from the members, then opens the company's
 * DRE groups when Contas is set. BitBtn1Click validates, asks for confirmation of an inactivity
 * change, and only then copies the fields back. BitBtn2Click clears some fields and ends with
 * result 2.
 */
#include "costcentres/register/uDadosCentroCustos.h"

#include "host/hosttext.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui_uDadosCentroCustos.h"

#include <algorithm>
#include <cmath>

using kovrel::ui::MsgDlgType;

namespace {

// Without a logged company, every query here runs for company 0.
int empresaAtual() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

struct Tamanhos {
    int descricao, usado, contabil;
};

// The declared sizes of the centre's text fields the dialog edits.
Tamanhos tamanhosCampos() {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    // The condition 1 = 0 returns no rows, so only column metadata is fetched; the three sizes
    // follow the select order Descricao, CodUsado, CodContabil.
    q.setSql(QStringLiteral("select Descricao, CodUsado, CodContabil from CCContas where 1 = 0"));
    q.open();
    return {q.field(0)->size(), q.field(1)->size(), q.field(2)->size()};
}

} // namespace

TfDadosCentroCustos::TfDadosCentroCustos(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fDadosCentroCustos"), parent),
      ui_(std::make_unique<Ui::TfDadosCentroCustos>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("fDadosCentroCustos"));
    // qDRE is opened only in AbreDRE with the current company; it lists only group types S and R,
    // in DRE order.
    qDRE.setDatabaseName(QStringLiteral("vedezu"));
    qDRE.setSql(QStringLiteral(
        "select D1002_COD_GRUPO_DRE, D1002_COD_ORDEM_DRE, D1002_DESC_GRUPO_DRE, CODEMPRESA, "
        "D1002_TIPO_GRUPO_DRE from t1002_dre where codempresa = :xcodempresa and "
        "D1002_TIPO_GRUPO_DRE in ('S', 'R') ORDER BY D1002_COD_ORDEM_DRE"));
    ui_->dblcbDRE->setKeyField(QStringLiteral("D1002_COD_GRUPO_DRE"));
    // The list shows description and order code, while the key kept is the group code.
    ui_->dblcbDRE->setListField(QStringLiteral("D1002_DESC_GRUPO_DRE; D1002_COD_ORDEM_DRE"));
    ui_->dblcbDRE->setListSource(&qDRE);
    auto& categoria = *ui_->psqCategoria;
    categoria.setRlCampoChave(QStringLiteral("cdCategoriaContaContabil"));
    categoria.setRlCampos({QStringLiteral("DECATEGORIACONTACONTABIL|Descrição|+")});
    categoria.setRlCaption(QStringLiteral("Categoria"));
    categoria.setRlShortCut(Qt::Key_F3);
    categoria.setRlTableName(QStringLiteral("CATEGORIACONTACONTABIL"));
    categoria.setRlDatabaseName(QStringLiteral("vedezu"));
    // Loaded is called after the table, key, columns and shortcut are all set for the F3 category
    // lookup.
    categoria.Loaded();
    connectHandler(ui_->BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    connectHandler(ui_->BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    // Each key change copies the chosen group into CodDRE at once, not only when the combo is
    // left.
    connectHandler(ui_->dblcbDRE, &kovrel::ui::LookupCombo::keyValueChanged,
                   [this] { dblcbDREExit(); });
    // The memo has no length limit of its own: the field's size is kept.
    connectHandler(ui_->mmDescricao, &QPlainTextEdit::textChanged, [this] {
        QPlainTextEdit& memo = *ui_->mmDescricao;
        // maxLength is the dynamic property set in formShow; 0 or absent means no cap. Example:
        // with a size of 60, pasting 75 characters keeps the first 60 and moves the cursor to the
        // end. The second textChanged this causes finds the text within the cap and stops.
        const int maximo = memo.property("maxLength").toInt();
        if (maximo > 0 && memo.toPlainText().size() > maximo) {
            memo.setPlainText(memo.toPlainText().left(maximo));
            memo.moveCursor(QTextCursor::End);
        }
    });
    LigaTrataErro(*this);
    translate();
}

TfDadosCentroCustos::~TfDadosCentroCustos() = default;

void TfDadosCentroCustos::Layout(const QString& Titulo, int Altura, bool EncerradoVisivel,
                                 bool DREVisivel, bool ContabilVisivel, bool ArvoreSomenteLeitura) {
    setWindowTitle(Titulo);
    ui_->checkEncerrado->setVisible(EncerradoVisivel);
    ui_->lDre->setVisible(DREVisivel);
    ui_->dblcbDRE->setVisible(DREVisivel);
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->lblCodigoContabil),
          static_cast<QWidget*>(ui_->edtCodigoContabil), static_cast<QWidget*>(ui_->lblCategoria),
          static_cast<QWidget*>(ui_->psqCategoria)})
        w->setVisible(ContabilVisivel);
    // With ArvoreSomenteLeitura, the last number of the tree code cannot be typed over.
    ui_->neCodArvore->setReadOnly(ArvoreSomenteLeitura);
    // The layout keeps the buttons under the fields shown; the height asked
    // for is kept unless those need more.
    layout()->activate();
    resize(width(), std::max(Altura, minimumSizeHint().height()));
}

void TfDadosCentroCustos::AbreDRE() {
    // Closing first makes the query run again with the company current at this showing.
    qDRE.close();
    qDRE.paramByName(QStringLiteral("xcodempresa")).setAsInteger(empresaAtual());
    qDRE.open();
}

void TfDadosCentroCustos::SelecionaDRE(int CodGrupo) {
    // Group 0 means none: an invalid key leaves the combo with no selection.
    ui_->dblcbDRE->setKeyValue(CodGrupo != 0 ? QVariant(CodGrupo) : QVariant());
}

void TfDadosCentroCustos::dblcbDREExit() {
    const QVariant chave = ui_->dblcbDRE->keyValue();
    // An empty or null key stores 0 in CodDRE.
    CodDRE = chave.isValid() && !chave.isNull() ? chave.toInt() : 0;
}

void TfDadosCentroCustos::formShow() {
    // With the DRE combo hidden, a group left over from an earlier use is discarded.
    if (ui_->dblcbDRE->isHidden())
        CodDRE = 0;
    const Tamanhos tamanhos = tamanhosCampos();
    ui_->mmDescricao->setProperty("maxLength", tamanhos.descricao);
    // A reported size of 0 leaves the edit's current limit in place.
    if (tamanhos.usado > 0)
        ui_->eCodigo->setMaxLength(tamanhos.usado);
    if (tamanhos.contabil > 0)
        ui_->edtCodigoContabil->setMaxLength(tamanhos.contabil);
    SeparaCodArvore();
    // "I" is inclusion; any other Operacao loads the members into the fields.
    const bool novo = Operacao == QStringLiteral("I");
    if (novo) {
        ui_->mmDescricao->clear();
        ui_->eCodigo->clear();
        ui_->checkEncerrado->setChecked(false);
        ui_->ckInativo->setChecked(false);
        ui_->edtCodigoContabil->clear();
        ui_->psqCategoria->Limpa();
        // inativoInicial_ lets BitBtn1Click ask for confirmation only when the inactive state
        // actually changes.
        inativoInicial_ = false;
    } else {
        ui_->mmDescricao->setPlainText(Descricao);
        ui_->eCodigo->setText(CodUsado);
        ui_->checkEncerrado->setChecked(Encerrado);
        ui_->ckInativo->setChecked(Inativo);
        ui_->cbFluxoCaixa->setChecked(FluxoCaixa == 1);
        ui_->edtCodigoContabil->setText(CodContabil);
        ui_->psqCategoria->SetrlValorChave(CdCategoria);
        inativoInicial_ = Inativo;
    }
    // White marks the tree number of a new centre, silver that of an existing one.
    ui_->neCodArvore->setStyleSheet(novo ? QStringLiteral("background: white")
                                         : QStringLiteral("background: silver"));
    ui_->mmDescricao->setFocus();
    if (Contas) {
        AbreDRE();
        SelecionaDRE(CodDRE);
    }
}

// The fixed prefix up to the last "." goes to the label, the last number
// to the edit; a code without "." (or of one character) is all number.
void TfDadosCentroCustos::SeparaCodArvore() {
    // Example: "1.02.7" gives the label "1.02." and the value 7, while "5" gives an empty label
    // and the value 5.
    const qsizetype ponto = CodArvore.lastIndexOf(u'.');
    if (CodArvore.size() <= 1 || ponto < 0) {
        ui_->lCodArvore->clear();
        ui_->neCodArvore->setValue(CodArvore.toDouble());
        return;
    }
    ui_->lCodArvore->setText(CodArvore.left(ponto + 1));
    ui_->neCodArvore->setValue(CodArvore.mid(ponto + 1).toDouble());
}

// Built from the number's value, never from its shown text ("1000", not
// "1.000").
QString TfDadosCentroCustos::CodArvoreDigitado() const {
    // Example: label "1.02." with value 7 gives "1.02.7". A leading zero typed in the number is
    // not kept, and a fractional value is rounded to the nearest whole.
    return ui_->lCodArvore->text() +
           QString::number(qint64(std::llround(ui_->neCodArvore->value())));
}

void TfDadosCentroCustos::Aviso(int numero, const QString& texto) {
    // Shows a warning titled FenkWin with the given message number, keyed by this form's name.
    Mensagem(objectName(), texto, MsgDlgType::Warning, QStringLiteral("FenkWin"), numero);
}

bool TfDadosCentroCustos::CodArvoreRepetido() {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    // The child table is chosen by Contas; the count covers every row of the company that has the
    // typed tree code.
    q.setSql(
        QStringLiteral(" Select count(codarvore) as repeticao from %1  where codempresa = "
                       ":xcodempresa  and   codarvore = :xcodarvore ")
            .arg(Contas ? QStringLiteral("filhocccontas") : QStringLiteral("filhoccprojetos")));
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(empresaAtual());
    q.paramByName(QStringLiteral("xcodarvore")).setAsString(CodArvoreDigitado());
    q.open();
    return q.field(0)->asInteger() > 0;
}

// On an alteration the centre itself (by its tree code) is not counted,
// so an unchanged code used is accepted.
bool TfDadosCentroCustos::CodUsadoRepetido() {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(QStringLiteral("select count(*) as Total from CCProjetos where CodEmpresa = "
                            ":xCodEmpresa and Upper(CodUsado) = :xCodUsado and CodCCProjetos not "
                            "in (select CodCCProjetosFilho from FilhoCCProjetos where CodEmpresa "
                            "= :xCodEmpresa and CodArvore = :xCodArvore)"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    // The match ignores case, since the typed code is upper-cased and the column is compared
    // through Upper.
    q.paramByName(QStringLiteral("xCodUsado")).setAsString(ui_->eCodigo->text().toUpper());
    q.paramByName(QStringLiteral("xCodArvore"))
        .setAsString(Operacao == QStringLiteral("A") ? CodArvore : QString());
    q.open();
    return q.fieldByName(QStringLiteral("Total"))->asInteger() != 0;
}

void TfDadosCentroCustos::BitBtn1Click() {
    // Checks run in order. The first failure warns, focuses its field where it has one, and leaves
    // the dialog open with the members unchanged.
    if (EstaEmBranco(ui_->mmDescricao->toPlainText())) {
        Aviso(1, QStringLiteral("A descrição não pode estar em branco!"));
        ui_->mmDescricao->setFocus();
        return;
    }
    if (EstaEmBranco(ui_->eCodigo->text())) {
        Aviso(2, QStringLiteral("O código usado não pode estar em branco!"));
        ui_->eCodigo->setFocus();
        return;
    }
    // Tree-code duplication is checked only on inclusion.
    if (Operacao == QStringLiteral("I") && CodArvoreRepetido()) {
        Aviso(3, QStringLiteral("Este código de árvore já foi cadastrado!"));
        return;
    }
    // The used-code check runs only for projects, and only when the system setting reads exactly
    // "Sim"; a null ConfigSistema skips it.
    if (!Contas && ConfigSistema &&
        kovrel::host::readHostText(ConfigSistema->CodUsadoProjetoUnico) == QStringLiteral("Sim") &&
        CodUsadoRepetido()) {
        Aviso(4, QStringLiteral("Código já cadastrado!"));
        ui_->eCodigo->setFocus();
        return;
    }
    const bool inativo = ui_->ckInativo->isChecked();
    // Confirmation is asked only when the box differs from its state at showing; messages 5 and 6
    // cover deactivating and activating.
    if (inativo != inativoInicial_) {
        const int resposta =
            inativo ? Confirma(objectName(), QStringLiteral("FenkWin"),
                               QStringLiteral("Todos os Filhos deste Centro de Custos serão "
                                              "Desativados. Deseja Continuar?"),
                               5)
                    : Confirma(objectName(), QStringLiteral("FenkWin"),
                               QStringLiteral("Todos os Filhos deste Centro de Custos serão "
                                              "Ativados. Deseja Continuar?"),
                               6);
        // Any answer other than 6 cancels the save and returns focus to the box.
        if (resposta != 6) {
            ui_->ckInativo->setFocus();
            return;
        }
    }
    // Reading the combo's key again keeps CodDRE equal to the shown choice even if no change
    // signal fired.
    if (ui_->dblcbDRE->isHidden())
        CodDRE = 0;
    else
        dblcbDREExit();
    CodUsado = ui_->eCodigo->text();
    Descricao = ui_->mmDescricao->toPlainText();
    Encerrado = ui_->checkEncerrado->isChecked();
    Inativo = inativo;
    // CodArvore is rebuilt from label and number, so a changed last number reaches the caller.
    CodArvore = CodArvoreDigitado();
    FluxoCaixa = ui_->cbFluxoCaixa->isChecked() ? 1 : 0;
    CodContabil = ui_->edtCodigoContabil->text();
    CdCategoria = ui_->psqCategoria->rlValorChave();
    // Result 1 is set only after every member has been written.
    setModalResult(1);
}

void TfDadosCentroCustos::BitBtn2Click() {
    // Only the fields are cleared; the members keep the values the caller set.
    ui_->mmDescricao->clear();
    ui_->eCodigo->clear();
    ui_->checkEncerrado->setChecked(false);
    ui_->ckInativo->setChecked(false);
    setModalResult(2);
}

// This is the same single-instance lookup by the object name the constructor sets.
TfDadosCentroCustos& fDadosCentroCustos() {
    auto& app = kovrel::ui::Application::instance();
    if (auto* f = app.forms().find<TfDadosCentroCustos>(QStringLiteral("fDadosCentroCustos")))
        return *f;
    return *app.createForm<TfDadosCentroCustos>();
}
