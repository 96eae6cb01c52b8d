// The wizard's "Filtro" page: the WHERE condition in pseudo-text, written
// freely or by choosing a column, a clause and what it is compared with.
#include "query/wizard/UnitConsulta.h"

#include "query/model/clausula.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "services/uTradutor.h"
#include "ui/dateedit.h"
#include "ui_UnitConsulta.h"

namespace {

using kovrel::ui::MsgDlgType;

// Builds the WHERE condition of the query as pseudo-text in mmFiltro, one piece per button.
// LigaFiltro ties the page's widgets to their handlers. Choosing a column, a clause or a
// comparison option goes through ReageFiltro. ReageFiltro asks ReacaoFiltro which message to show,
// whether to fall back to an absolute value, which entry widgets to show and whether to focus the
// clause box. btnInserirFiltroClick checks what was entered and appends one condition. The
// operator, parenthesis and advanced buttons append their own text through the same
// InsereNoFiltro.
const QString kTitulo = QStringLiteral("FENKWin");

// One entry of kMensagens. AvisaFiltro looks an entry up by numero and shows texto with tipo.
struct MensagemFiltro {
    int numero;
    MsgDlgType tipo;
    const char* texto;
};

// The messages of the page's reactions.
const MensagemFiltro kMensagens[] = {
    {1, MsgDlgType::Warning, "Esta cláusula não está disponível para campos do tipo Data!"},
    {2, MsgDlgType::Warning, "Esta cláusula não está disponível para campos numéricos!"},
    {3, MsgDlgType::Warning, "Esta cláusula só está disponível para valores absolutos!"},
    {4, MsgDlgType::Warning, "Esta cláusula só está disponível para valores absolutos!"},
    {5, MsgDlgType::Warning,
     "Esta cláusula está disponível para valores absolutos e campo de outra tabela!"},
    {6, MsgDlgType::Information,
     "A cláusula selecionada não está disponível para esta opção! Selecione outra cláusula ou "
     "então escolha a opção valor absoluto."},
    {27, MsgDlgType::Information,
     "A cláusula selecionada não está disponível para esta opção! Selecione outra cláusula ou "
     "então escolha a opção valor absoluto."},
    {38, MsgDlgType::Warning, "A cláusula selecionada não é compatível com um campo do tipo Data!"},
};

// A typed limit as a number: with a decimal comma, points separate
// thousands.
bool comoNumero(QString texto, double& valor) {
    texto = texto.trimmed();
    // Only when a comma is present are points treated as thousand separators. "1.234,5" becomes
    // "1234,5" and then "1234.5", giving 1234.5. "1.5" has no comma and reads as 1.5.
    if (texto.contains(u',')) {
        texto.remove(u'.');
        texto.replace(u',', u'.');
    }
    bool ok = false;
    valor = texto.toDouble(&ok);
    return ok;
}

// Lower above upper: as numbers, or as texts for "string" (and for what
// does not read as a number).
bool inferiorAcima(const QString& inferior, const QString& superior, const QString& tipo) {
    // With numbers, "10" against "9" gives 10 > 9, so the limits are rejected. As texts, "10" >
    // "9" is false, because '1' sorts before '9'.
    double a = 0, b = 0;
    if (tipo != u"string" && comoNumero(inferior, a) && comoNumero(superior, b))
        return a > b;
    // Reached for "string" columns and whenever either limit fails to parse. QString comparison
    // goes by UTF-16 code units and is case-sensitive.
    return inferior > superior;
}

} // namespace

void TfoRel::LigaFiltro() {
    Ui::TfoRel& u = *ui_;
    connectPick(u.lbTabelaFiltro, [this] { TabelaEscolhida(Filtro); });
    connectPick(u.lbCampoFiltro, [this] { lbCampoFiltroClick(); });
    connectChange(u.cbTabelaFiltro2, &QComboBox::currentIndexChanged,
                  [this] { TabelaEscolhida(Filtro2); });
    connectChange(u.cbCampoFiltro2, &QComboBox::currentIndexChanged,
                  [this] { CampoEscolhido(Filtro2); });
    connectChange(u.cbClausulaFiltro, &QComboBox::currentIndexChanged,
                  [this] { cbClausulaFiltroChange(); });
    // toggled fires on both the button being unchecked and the one being checked. Acting only on
    // the checked one makes ReageFiltro run once per choice.
    connectChange(u.rbValorAbsoluto, &QRadioButton::toggled, [this](bool marcado) {
        if (marcado)
            rbValorAbsolutoClick();
    });
    connectChange(u.rbCampoTabela, &QRadioButton::toggled, [this](bool marcado) {
        if (marcado)
            rbCampoTabelaClick();
    });
    connectChange(u.rbVazio, &QRadioButton::toggled, [this](bool marcado) {
        if (marcado)
            rbVazioClick();
    });
    connectHandler(u.btnInserirFiltro, &QPushButton::clicked, [this] { btnInserirFiltroClick(); });
    connectHandler(u.btnFiltroAvancado, &QPushButton::clicked,
                   [this] { btnFiltroAvancadoClick(); });
    connectHandler(u.btnFiltroOpE, &QPushButton::clicked, [this] { btnFiltroOpEClick(); });
    connectHandler(u.btnFiltroOpOu, &QPushButton::clicked, [this] { btnFiltroOpOuClick(); });
    connectHandler(u.btnFiltroOpNao, &QPushButton::clicked, [this] { btnFiltroOpNaoClick(); });
    connectHandler(u.btnFiltroParEsq, &QPushButton::clicked, [this] { btnFiltroParEsqClick(); });
    connectHandler(u.btnFiltroParDir, &QPushButton::clicked, [this] { btnFiltroParDirClick(); });
    connectHandler(u.btFiltroLimpar, &QPushButton::clicked, [this] { btFiltroLimparClick(); });
}

// Falls back to ValorAbsoluto whenever neither of the other two radio buttons is checked.
TOpcaoFiltro TfoRel::OpcaoFiltro() const {
    if (ui_->rbCampoTabela->isChecked())
        return TOpcaoFiltro::CampoTabela;
    if (ui_->rbVazio->isChecked())
        return TOpcaoFiltro::Vazio;
    return TOpcaoFiltro::ValorAbsoluto;
}

void TfoRel::ReageFiltro(TGatilhoFiltro Gatilho) {
    // With no column chosen, tipo stays empty, and ReacaoFiltro decides from the option and the
    // clause alone.
    const QString campo = CampoDe(Filtro);
    const QString tipo = campo.isEmpty() ? QString() : TipoDoCampo(TabelaDe(Filtro), campo);
    const TReacaoFiltro r =
        ReacaoFiltro(OpcaoFiltro(), ui_->cbClausulaFiltro->currentIndex(), tipo, Gatilho);
    if (r.Mensagem)
        AvisaFiltro(r.Mensagem);
    if (r.VoltaValorAbsoluto) {
        // Keeps the change handlers quiet while the radio button is set. Otherwise
        // rbValorAbsolutoClick would run ReageFiltro again inside this call.
        LoadingScope carga(*this);
        ui_->rbValorAbsoluto->setChecked(true);
    }
    // Runs after any fallback, so the entry shown matches the final option.
    MostraEntrada(r.Entrada);
    if (r.FocoClausula)
        ui_->cbClausulaFiltro->setFocus();
}

void TfoRel::AvisaFiltro(int Numero) {
    // The numbers in the table are distinct, so at most one message is shown. A number not in the
    // table shows nothing.
    for (const MensagemFiltro& m : kMensagens)
        if (m.numero == Numero)
            Mensagem(objectName(), QString::fromUtf8(m.texto), m.tipo, kTitulo, Numero);
}

void TfoRel::MostraEntrada(TEntradaFiltro Entrada) {
    Ui::TfoRel& u = *ui_;
    using E = TEntradaFiltro;
    // At most one of these flags is true. An Entrada matching none of them hides every entry
    // widget.
    const bool valor = Entrada == E::Valor, data = Entrada == E::Data;
    const bool limites = Entrada == E::Limites, datas = Entrada == E::Datas;
    const bool colunas = Entrada == E::Colunas;
    // The one label serves both the text entry and the date entry.
    u.lblValor->setVisible(valor || data);
    u.edvalor->setVisible(valor);
    u.dtpValor->setVisible(data);
    u.lblValorInferior->setVisible(limites || datas);
    u.lblValorSuperior->setVisible(limites || datas);
    u.edValorInferior->setVisible(limites);
    u.edValorSuperior->setVisible(limites);
    u.dtpValorInferior->setVisible(datas);
    u.dtpValorSuperior->setVisible(datas);
    // The second table/column pair, with its descriptions, is shown only when comparing against
    // another column.
    for (QWidget* w : std::initializer_list<QWidget*>{u.cbTabelaFiltro2, u.cbCampoFiltro2,
                                                      u.mmDescTabelaFiltro2, u.mmDescCampoFiltro2})
        w->setVisible(colunas);
}

void TfoRel::cbClausulaFiltroChange() {
    ReageFiltro(TGatilhoFiltro::Clausula);
}

void TfoRel::rbValorAbsolutoClick() {
    ReageFiltro(TGatilhoFiltro::Opcao);
}

void TfoRel::rbCampoTabelaClick() {
    ReageFiltro(TGatilhoFiltro::Opcao);
}

void TfoRel::rbVazioClick() {
    ReageFiltro(TGatilhoFiltro::Opcao);
}

void TfoRel::lbCampoFiltroClick() {
    // The description is updated before the reaction, and the reaction reads the column just
    // chosen.
    CampoEscolhido(Filtro);
    ReageFiltro(TGatilhoFiltro::Coluna);
}

bool TfoRel::ValorSaiValido(QWidget* Edit, bool LimiteSuperior) {
    const QString campo = CampoDe(Filtro);
    // Looks the type up the same way ReageFiltro does. Without a column, VerificaValorCampo gets
    // an empty type.
    const QString tipo = campo.isEmpty() ? QString() : TipoDoCampo(TabelaDe(Filtro), campo);
    // Every caller passes a QLineEdit, which the static_cast relies on.
    if (VerificaValorCampo(tipo, static_cast<QLineEdit*>(Edit)->text()))
        return true;
    Mensagem(objectName(), TextoValorInvalido(LimiteSuperior), MsgDlgType::Warning, kTitulo, 7);
    // Focus goes back to the rejected edit so the value can be corrected. The return value is
    // ignored by the three exit handlers below.
    Edit->setFocus();
    return false;
}

void TfoRel::edvalorExit() {
    ValorSaiValido(ui_->edvalor, false);
}

void TfoRel::edValorInferiorExit() {
    ValorSaiValido(ui_->edValorInferior, false);
}

void TfoRel::edValorSuperiorExit() {
    ValorSaiValido(ui_->edValorSuperior, true);
}

void TfoRel::btnInserirFiltroClick() {
    Ui::TfoRel& u = *ui_;
    auto aviso = [this](int numero, const char* texto) {
        Mensagem(objectName(), QString::fromUtf8(texto), MsgDlgType::Warning, kTitulo, numero);
    };
    TFiltroCampo f;
    f.Tabela = TabelaDe(Filtro);
    f.Campo = CampoDe(Filtro);
    const int clausula = u.cbClausulaFiltro->currentIndex();
    // The column is checked before the clause, so with neither chosen only message 8 appears.
    if (f.Campo.isEmpty()) {
        aviso(8, "É necessário selecionar um campo!!");
        return;
    }
    if (clausula < 0) {
        aviso(9, "É necessário selecionar uma cláusula!!");
        return;
    }
    const QString tipo = TipoDoCampo(f.Tabela, f.Campo);
    // With table T and column C this gives " T.C ". The spaces keep the column apart from the
    // neighbouring pieces of the memo.
    const QString coluna = u' ' + f.Tabela + u'.' + f.Campo + u' ';

    // Clause index 6 takes a lower and an upper limit. Non-date columns read them from the two
    // line edits.
    if (clausula == 6 && tipo != u"data") {
        f.ValorInferior = u.edValorInferior->text();
        f.ValorSuperior = u.edValorSuperior->text();
        if (f.ValorInferior.isEmpty() || f.ValorSuperior.isEmpty()) {
            aviso(10, "É necessário estipular valores para a condição!!");
            (f.ValorInferior.isEmpty() ? u.edValorInferior : u.edValorSuperior)->setFocus();
            return;
        }
        if (inferiorAcima(f.ValorInferior, f.ValorSuperior, tipo)) {
            aviso(11, "O limite inferior deve ser menor ou igual ao limite superior!");
            return;
        }
        // This branch and the date branch insert ClausulaCampo's text as it stands, without the
        // column prefix the later branches add.
        InsereNoFiltro(ClausulaCampo(clausula, f));
        return;
    }
    if (clausula == 6) {
        // Date columns take their limits from the two date pickers instead. A null date counts as
        // missing.
        f.DataInferior = u.dtpValorInferior->date();
        f.DataSuperior = u.dtpValorSuperior->date();
        if (f.DataInferior.isNull() || f.DataSuperior.isNull()) {
            aviso(12, "É necessário estipular valores para a condição!!");
            return;
        }
        if (f.DataInferior > f.DataSuperior) {
            aviso(11, "O limite inferior deve ser menor ou igual ao limite superior!");
            return;
        }
        InsereNoFiltro(ClausulaCampo(clausula, f));
        return;
    }
    // Clauses from 7 up use only the text value, whatever comparison option is checked.
    if (clausula >= 7) {
        f.Valor = u.edvalor->text();
        if (f.Valor.isEmpty()) {
            aviso(10, "É necessário estipular um valor para a condição!!");
            return;
        }
        InsereNoFiltro(coluna + ClausulaCampo(clausula, f));
        return;
    }
    // Clauses 0 to 5 depend on the comparison option.
    switch (OpcaoFiltro()) {
    case TOpcaoFiltro::ValorAbsoluto: {
        // For date columns, emptiness is judged on the date picker rather than on the text edit.
        const bool vazio = tipo == u"data" ? u.dtpValor->isEmpty() : u.edvalor->text().isEmpty();
        if (vazio) {
            aviso(10, "É necessário estipular um valor para a condição!!");
            return;
        }
        if (tipo == u"data")
            f.Data = u.dtpValor->date();
        else
            f.Valor = u.edvalor->text();
        InsereNoFiltro(coluna + ClausulaCampo(clausula, f));
        return;
    }
    case TOpcaoFiltro::CampoTabela: {
        const QString tabela2 = TabelaDe(Filtro2);
        const QString campo2 = CampoDe(Filtro2);
        if (tabela2.isEmpty() || campo2.isEmpty()) {
            aviso(10, "É necessário selecionar valores para a condição!!");
            (tabela2.isEmpty() ? u.cbTabelaFiltro2 : u.cbCampoFiltro2)->setFocus();
            return;
        }
        // Produces, for example, " T.C <clause> T2.C2", with the clause text coming from
        // TextoClausula.
        InsereNoFiltro(coluna + TextoClausula(clausula) + u' ' + tabela2 + u'.' + campo2);
        return;
    }
    case TOpcaoFiltro::Vazio:
        // Only clause indices 0 and 1 are accepted against an empty value.
        if (clausula > 1) {
            aviso(13, "A claúsula selecionada não é permitida para campos vazios. Selecione uma "
                      "claúsula adequada (igual ou diferente).!!");
            return;
        }
        InsereNoFiltro(coluna + TextoClausula(clausula) + QStringLiteral(" vazio "));
        return;
    }
}

void TfoRel::InsereNoFiltro(const QString& Texto) {
    InsereNoMemo(ui_->mmFiltro, Texto);
}

// Each operator carries spaces on both sides, so it never runs into the column or value next to
// it.
void TfoRel::btnFiltroOpEClick() {
    InsereNoFiltro(QStringLiteral(" E "));
}

void TfoRel::btnFiltroOpOuClick() {
    InsereNoFiltro(QStringLiteral(" OU "));
}

void TfoRel::btnFiltroOpNaoClick() {
    InsereNoFiltro(QStringLiteral(" NÃO "));
}

void TfoRel::btnFiltroParEsqClick() {
    InsereNoFiltro(QStringLiteral(" ( "));
}

void TfoRel::btnFiltroParDirClick() {
    InsereNoFiltro(QStringLiteral(" ) "));
}

void TfoRel::btnFiltroAvancadoClick() {
    const QString texto = ConstroiExpressao(TConstrutorAvancado::Filtro, GradeConsulta);
    // An empty result from the expression builder leaves the filter untouched.
    if (!texto.isEmpty())
        InsereNoFiltro(texto);
}

void TfoRel::btFiltroLimparClick() {
    // The memo is cleared only on an explicit Yes.
    if (Confirma(objectName(), kTitulo,
                 QStringLiteral("Deseja realmente excluir a expressão para o filtro da consulta?"),
                 39) == kovrel::ui::mrYes)
        ui_->mmFiltro->clear();
}
