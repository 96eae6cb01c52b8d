/*
 * Splits one purchase-programming row into several rows whose quantities together make up the
 * original. CarregaDesmembramento sets the row's code, origin and quantity. Through the grid's
 * context menu the user adds parts, each asked in a small quantity dialog, and removes them. On
 * save, ValidaDesmembramento compares the parts' sum with the original. One transaction then
 * re-checks the stored quantity, inserts a row per part copying the original's columns, and
 * deletes the original. Here grid rows are counted from 1, one above the widget's index, with the
 * header as row 0.
 */
#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"

#include "datamodules/dmCompra.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "purchasing/requirements/dialogs/programacaolida.h"
#include "purchasing/requirements/dialogs/uDesmembramentoProgramacao.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/acoespendencia.h"
#include "text/format.h"
#include "ui/numedit.h"
#include "ui_uDesmembraProgramacaoCompra.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fDesmembraProgramacaoCompra");
const QString kTitulo = QStringLiteral("FENKWin");
// Column 0 is the narrow fixed column; the quantities sit in column 1.
constexpr int kColunaQtdade = 1;
} // namespace

TfDesmembraProgramacaoCompra::TfDesmembraProgramacaoCompra(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfDesmembraProgramacaoCompra) {
    ui_->setupUi(this);
    pCodigo = ui_->pCodigo;
    pdescricao = ui_->pdescricao;
    neqtdade = ui_->neqtdade;
    neqtdaderetirada = ui_->neqtdaderetirada;
    sgQuantidade = ui_->sgQuantidade;
    btSalvar = ui_->btSalvar;
    btCancelar = ui_->btCancelar;

    // Items and services are numbered apart, so the origin picks the table.
    qAcha_ProgCompras_codprog = new kovrel::db::Query(dmCompra->Conexao());
    // Owned by the dialog and deleted in its destructor; the same query is reopened for every part
    // saved.
    qAcha_ProgCompras_codprog->setName(QStringLiteral("qAcha_ProgCompras_codprog"));
    // Only one branch can give a row, chosen by :xorigem. 'ESTOQUE' reads the item table with its
    // description from ie. Any other origin reads the service table, with family 0, an empty item
    // and the date as deadline. The tabela column tells the insert procedure which table the row
    // came from.
    qAcha_ProgCompras_codprog->setSql(QStringLiteral(
        "select 'pc' as tabela, p.data, 0 as codetapa, p.eventogerador, p.atendidapor, "
        "p.liberado, p.obs, p.codfamilia, p.codie, ie.descricao, p.prazo, p.datageracaooc, "
        "p.tipodoc, p.descevento "
        "from programacaocompras p, ie "
        "where p.codempresa = :xcodempresa and p.codprog = :xcodprog "
        "and :xorigem = 'ESTOQUE' "
        "and ie.codfamilia (+) = p.codfamilia and ie.codie (+) = p.codie "
        "union all "
        "select 'pcs'    as tabela, s.data, s.codetapa, s.eventogerador, s.atendidapor, "
        "s.liberado, s.obs, 0 as codfamilia, '' as codie, '' as descricao, s.data as prazo, "
        "s.datageracaooc, s.tipodoc, s.descevento "
        "from progcomprasservico s "
        "where s.codempresa = :xcodempresa and s.codprog = :xcodprog "
        "and :xorigem <> 'ESTOQUE'"));

    // Two columns: the narrow fixed one and the quantities; the header is
    // the fixed row.
    sgQuantidade->setColumnCount(2);
    sgQuantidade->setHorizontalHeaderLabels({QString(), QStringLiteral("Quantidade")});
    sgQuantidade->verticalHeader()->hide();
    sgQuantidade->verticalHeader()->setDefaultSectionSize(20);
    sgQuantidade->setColumnWidth(0, 12);
    sgQuantidade->horizontalHeader()->setStretchLastSection(true);
    // The grid starts with one empty row, so the first part fills that row instead of adding one.
    sgQuantidade->setRowCount(1);

    popDesmembramento = new QMenu(this);
    popDesmembramento->setObjectName(QStringLiteral("popDesmembramento"));
    miInserir = popDesmembramento->addAction(QStringLiteral("&Inserir nova programação"));
    miInserir->setObjectName(QStringLiteral("InserirNovaProgramacao"));
    miExcluir = popDesmembramento->addAction(QStringLiteral("&Excluir registro"));
    miExcluir->setObjectName(QStringLiteral("ExcluirRegistro"));
    connectHandler(popDesmembramento, &QMenu::aboutToShow, [this] { popDesmembramentoPopup(); });
    // Opens the menu at the click point; its aboutToShow handler sets "Excluir" before it appears.
    connectHandler(sgQuantidade, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        popDesmembramento->popup(sgQuantidade->viewport()->mapToGlobal(p));
    });
    connectHandler(miInserir, &QAction::triggered, [this] { InserirNovaProgramacaoClick(); });
    connectHandler(miExcluir, &QAction::triggered, [this] { ExcluirRegistroClick(); });
    connectHandler(sgQuantidade, &QTableWidget::currentCellChanged,
                   [this](int linha, int, int, int) { sgQuantidadeSelectCell(linha + 1); });
    connectHandler(btSalvar, &QPushButton::clicked, [this] { btSalvarClick(); });
    setCancelButton(btCancelar);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfDesmembraProgramacaoCompra::~TfDesmembraProgramacaoCompra() {
    delete qAcha_ProgCompras_codprog;
}

void TfDesmembraProgramacaoCompra::CarregaDesmembramento(qint64 CodProg, const QString& Origem,
                                                         const QString& Codigo,
                                                         const QString& Descricao, double Qtdade) {
    CodProg_ = CodProg;
    Origem_ = Origem;
    // The quantity read is kept for the check against the stored row at save time.
    QtdadeLida_ = Qtdade;
    pCodigo->setText(Codigo);
    pdescricao->setText(Descricao);
    neqtdade->setValue(Qtdade);
    MostraSoma();
}

int TfDesmembraProgramacaoCompra::RowCount() const {
    // Counts the header as a row: a grid of 3 widget rows gives 4, with the parts at 1 to 3.
    return sgQuantidade->rowCount() + 1;
}

QString TfDesmembraProgramacaoCompra::Parte(int Linha) const {
    // Rows out of range and cells never set give an empty text.
    if (Linha < 1 || Linha >= RowCount())
        return {};
    const QTableWidgetItem* celula = sgQuantidade->item(Linha - 1, kColunaQtdade);
    return celula ? celula->text() : QString();
}

bool TfDesmembraProgramacaoCompra::TemParte() const {
    // Only the first row's text is looked at: when it is blank, the sum is 0 and "Excluir" is off,
    // even if later rows hold values.
    return RowCount() > 1 && !Parte(1).isEmpty();
}

double TfDesmembraProgramacaoCompra::SomaDesmembramento() {
    double soma = 0;
    if (TemParte())
        for (int linha = 1; linha < RowCount(); ++linha)
            if (!Parte(linha).isEmpty())
                soma += kovrel::text::strToFloat(Parte(linha));
    return soma;
}

void TfDesmembraProgramacaoCompra::MostraSoma() {
    const double soma = SomaDesmembramento();
    neqtdaderetirada->setValue(soma);
    QPalette cores = neqtdaderetirada->palette();
    // Red marks a sum above the original: with 10 as the original, parts 6 and 5 show 11 in red.
    cores.setColor(QPalette::Text, soma > neqtdade->value() ? QColor(255, 0, 0) : QColor(0, 0, 0));
    neqtdaderetirada->setPalette(cores);
}

double TfDesmembraProgramacaoCompra::PedeQuantidadeParte() {
    TFDesmembramentoProgramacao pergunta(this);
    pergunta.showModal();
    // The dialog's answer is read however it closed; the caller drops 0.
    return pergunta.Quantidade();
}

void TfDesmembraProgramacaoCompra::AdicionaParte(double Quantidade) {
    // A row is added only when the parts already sum to something other than 0. Otherwise the last
    // grid row is written over, which is how the first part fills the starting empty row.
    if (sgQuantidade->rowCount() == 0 || SomaDesmembramento() != 0)
        sgQuantidade->setRowCount(sgQuantidade->rowCount() + 1);
    sgQuantidade->setItem(sgQuantidade->rowCount() - 1, kColunaQtdade,
                          new QTableWidgetItem(kovrel::text::floatToStr(Quantidade)));
}

void TfDesmembraProgramacaoCompra::InserirNovaProgramacaoClick() {
    const double quantidade = PedeQuantidadeParte();
    // A zero answer adds nothing.
    if (quantidade == 0)
        return;
    AdicionaParte(quantidade);
    MostraSoma();
}

void TfDesmembraProgramacaoCompra::popDesmembramentoPopup() {
    // Runs just before the menu shows, so "Excluir" follows the grid as it is then.
    miExcluir->setEnabled(TemParte());
}

void TfDesmembraProgramacaoCompra::sgQuantidadeSelectCell(int Linha) {
    LinhaSelecionada_ = Linha;
}

void TfDesmembraProgramacaoCompra::ExcluirRegistroClick() {
    const int linha = LinhaSelecionada_;
    const int ultima = RowCount() - 1;
    // Row 1 is blanked rather than removed, so the grid keeps at least one row. A later row takes
    // the last row's value and the grid shrinks by one: parts 4, 6 and 8 with row 2 selected
    // become 4 and 8.
    if (linha == 1) {
        sgQuantidade->setItem(0, kColunaQtdade, new QTableWidgetItem(QString()));
    } else if (linha > 1 && linha <= ultima) {
        sgQuantidade->setItem(linha - 1, kColunaQtdade, new QTableWidgetItem(Parte(ultima)));
        sgQuantidade->setRowCount(ultima - 1);
    }
    MostraSoma();
}

bool TfDesmembraProgramacaoCompra::ValidaDesmembramento() {
    // Every check runs and adds to the verdict.
    bool valido = true;
    if (!TemParte()) {
        Mensagem(kNome, QStringLiteral("Não existem quantidades a desmembrar."),
                 MsgDlgType::Warning, kTitulo, 1);
        valido = false;
    }
    const double soma = SomaDesmembramento();
    const double original = neqtdade->value();
    // The question is asked only when the sum is above the original, and any answer but yes
    // refuses the save. With no parts the sum is 0, so an original above 0 also brings message 2
    // after message 1.
    if (soma > original &&
        Confirma(
            kNome, QStringLiteral("FENKWin - Confirmação de salvamento."),
            QStringLiteral("Deseja salvar com quantidade a desmembrada maior que a original ?"),
            3) != kovrel::ui::mrYes)
        valido = false;
    // Any sum below the original is refused: with 10 as the original, parts 4 and 5 give 9 and
    // message 2.
    if (soma < original) {
        Mensagem(kNome, QStringLiteral("Impossível desmembrar quantidade inferior à original"),
                 MsgDlgType::Warning, kTitulo, 2);
        valido = false;
    }
    return valido;
}

void TfDesmembraProgramacaoCompra::btSalvarClick() {
    if (!ValidaDesmembramento())
        return;
    // A raised error skips setModalResult, so the dialog closes with Ok only after the whole write
    // succeeded.
    SalvaDesmembramento();
    setModalResult(kovrel::ui::mrOk);
}

void TfDesmembraProgramacaoCompra::SalvaDesmembramento() {
    // All the parts and the delete, or nothing: a part that fails leaves
    // the row whole. The parts sum to the quantity read, so a row another
    // session changed or deleted since is refused.
    EmTransacao([this] {
        // Only QTDADE is compared with what was read.
        progcompras::ConfereProgramacaoLida(CodProg_, Origem_,
                                            {{QStringLiteral("QTDADE"), QtdadeLida_}});
        // Each non-empty part becomes one new row, and all of them are inserted before the
        // original is deleted.
        for (int linha = 1; linha < RowCount(); ++linha)
            if (!Parte(linha).isEmpty())
                IncluiParteDesmembrada(kovrel::text::strToFloat(Parte(linha)));
        // Must come after every insert, because IncluiParteDesmembrada reads the original row each
        // time and needs it to still exist.
        ExcluiProgramacaoDesmembrada();
    });
}

void TfDesmembraProgramacaoCompra::IncluiParteDesmembrada(double Quantidade) {
    kovrel::db::Query& linha = *qAcha_ProgCompras_codprog;
    // Closed and reopened for each part, so the stored original is read afresh with the current
    // parameters.
    linha.close();
    linha.paramByName(QStringLiteral("xcodempresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    linha.paramByName(QStringLiteral("xcodprog")).setAsInteger(CodProg_);
    linha.paramByName(QStringLiteral("xorigem")).setAsString(Origem_);
    linha.open();
    const auto campo = [&linha](const char* nome) {
        return linha.fieldByName(QString::fromLatin1(nome));
    };
    kovrel::db::StoredProc sp(dmCompra->Conexao(),
                              QStringLiteral("C_INCLUIPROGCOMPRA_DESMEMBRADA"));
    const auto param = [&sp](const char* nome) -> kovrel::db::Param& {
        return sp.paramByName(QString::fromLatin1(nome));
    };
    // Every column except the quantity is copied from the original, while the user and the company
    // are the current ones.
    param("XDATA").setValue(campo("DATA")->value());
    param("XCODETAPA").setAsString(campo("CODETAPA")->asString());
    param("XEVENTOGERADOR").setValue(campo("EVENTOGERADOR")->value());
    param("XATENDIDAPOR").setValue(campo("ATENDIDAPOR")->value());
    param("XLIBERADO").setAsString(campo("LIBERADO")->asString());
    param("XOBS").setAsString(campo("OBS")->asString());
    param("XTABELA").setAsString(campo("TABELA")->asString());
    param("XCODUSUARIO").setAsInteger(UsuarioLogado->CodUsuario);
    param("XCODEMPRESA").setAsInteger(EmpresaAtual()->CodEmpresa);
    param("XCODFAMILIA").setValue(campo("CODFAMILIA")->value());
    param("XCODIE").setAsString(campo("CODIE")->asString());
    param("XQTDADE").setAsFloat(Quantidade);
    param("XPRAZO").setValue(campo("PRAZO")->value());
    param("XDATAGERACAOOC").setValue(campo("DATAGERACAOOC")->value());
    param("XTIPODOC").setAsString(campo("TIPODOC")->asString());
    param("XDESCEVENTO").setAsString(campo("DESCEVENTO")->asString());
    // Closed before the procedure runs; the next part reopens it.
    linha.close();
    sp.execProc();
}

void TfDesmembraProgramacaoCompra::ExcluiProgramacaoDesmembrada() {
    kovrel::db::StoredProc sp(dmCompra->Conexao(), QStringLiteral("C_ELIMINA_PROGCOMPRAS"));
    sp.paramByName(QStringLiteral("XCODPROG")).setAsInteger(CodProg_);
    sp.paramByName(QStringLiteral("XORIGEM")).setAsString(Origem_);
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    sp.paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(1);
    sp.paramByName(QStringLiteral("XEXCLUIFALTANTES")).setAsInteger(0);
    sp.execProc();
}
