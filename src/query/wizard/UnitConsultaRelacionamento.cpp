// The wizard's "Relacionamento" page: the join conditions, found in the
// dictionary's RELACIONAMENTO or composed by hand.
#include "query/wizard/UnitConsulta.h"

#include "datamodules/dmDados.h"
#include "query/wizard/listaswidget.h"
#include "services/uTradutor.h"
#include "ui_UnitConsulta.h"

namespace {

using kovrel::ui::MsgDlgType;

const QString kTitulo = QStringLiteral("FENKWin");
const QString kMesmaTabela = QStringLiteral(
    "Não é permitido estipular um relacionamento entre campos de uma mesma tabela!!");
const QString kOuter = QStringLiteral("(+)");

} // namespace

// Connects each control of the page to its handler below. The right-hand table is a combo, so it
// reacts to a change of index rather than to a pick like the lists.
void TfoRel::LigaRelacionamento() {
    Ui::TfoRel& u = *ui_;
    connectPick(u.lbTabelaRelEsq, [this] { lbTabelaRelEsqClick(); });
    connectPick(u.lbCampoRelEsq, [this] { lbCampoRelEsqClick(); });
    connectChange(u.cbTabelaRelDir, &QComboBox::currentIndexChanged,
                  [this] { cbTabelaRelDirClick(); });
    connectPick(u.lbCampoRelDir, [this] { lbCampoRelDirClick(); });
    connectPick(u.lbRelacionamentos, [this] { lbRelacionamentosClick(); });
    connectHandler(u.btDefRelAuto, &QPushButton::clicked, [this] { btDefRelAutoClick(); });
    connectHandler(u.btDefRelac, &QPushButton::clicked, [this] { btDefRelacClick(); });
    connectHandler(u.btRelExcluir, &QPushButton::clicked, [this] { btRelExcluirClick(); });
    connectHandler(u.btRelLimpar, &QPushButton::clicked, [this] { btRelLimparClick(); });
}

// Both sides go through TabelaEscolhida with their side marker, so the left list and the right
// combo share one path.
void TfoRel::lbTabelaRelEsqClick() {
    TabelaEscolhida(RelEsq);
}

void TfoRel::cbTabelaRelDirClick() {
    TabelaEscolhida(RelDir);
}

// A field pick on either side refreshes the manual button, because that button depends on both
// sides at once.
void TfoRel::lbCampoRelEsqClick() {
    CampoEscolhido(RelEsq);
    AtualizaManual();
}

void TfoRel::lbCampoRelDirClick() {
    CampoEscolhido(RelDir);
    AtualizaManual();
}

void TfoRel::AtualizaManual() {
    // Enabled only while both sides have a field. Picking the left field alone leaves the button
    // disabled.
    ui_->btDefRelac->setEnabled(!CampoDe(RelEsq).isEmpty() && !CampoDe(RelDir).isEmpty());
}

void TfoRel::btDefRelAutoClick() {
    const QString esquerda = TabelaDe(RelEsq);
    const QString direita = TabelaDe(RelDir);
    // Equal table names, ignoring case, are refused. With no left table chosen the check is
    // skipped and the lookup runs anyway.
    if (!esquerda.isEmpty() && esquerda.compare(direita, Qt::CaseInsensitive) == 0) {
        Mensagem(objectName(), kMesmaTabela, MsgDlgType::Warning, kTitulo, 14);
        ui_->cbTabelaRelDir->setFocus();
        return;
    }
    // The lookup query belongs to the data module. abre closes it before setting the parameters,
    // so each lookup reopens it with the new pair.
    kovrel::db::Query& q = *dmDados->qAchaRelacionamento;
    auto abre = [&q](const QString& tabelaEsq, const QString& tabelaDir) {
        q.close();
        q.paramByName(QStringLiteral("xTabelaEsq")).setAsString(tabelaEsq);
        q.paramByName(QStringLiteral("xTabelaDir")).setAsString(tabelaDir);
        q.open();
    };
    abre(esquerda, direita);
    bool invertido = false;
    // Nothing was found in the chosen order, so the tables are swapped. After the swap, field 0 of
    // each row belongs to direita and field 1 to esquerda, which invertido records for the loop
    // below.
    if (q.isEmpty()) {
        abre(direita, esquerda);
        invertido = true;
    }
    if (q.isEmpty()) {
        Mensagem(objectName(),
                 QStringLiteral("Nenhum relacionamento foi encontrado.<enter>Favor fazer o "
                                "relacionamento manualmente."),
                 MsgDlgType::Warning, kTitulo, 15);
        return;
    }
    const bool externo = ui_->chkOuterJoin->isChecked();
    // The dictionary's rule names the tables the other way round: the
    // outer side cannot be placed for it.
    if (invertido && externo)
        Mensagem(
            objectName(),
            QStringLiteral("Não é possível inserir o Outer Join (+) automaticamente pois<enter> "
                           "a regra para o relacionamento automático foi gerada com "
                           "as<enter>posições entre as tabelas invertidas!"),
            MsgDlgType::Warning, kTitulo, 16);
    QStringList juncoes;
    for (q.first(); !q.eof(); q.next()) {
        const QString campoEsq = q.field(0)->asString();
        const QString campoDir = q.field(1)->asString();
        // Example: esquerda PEDIDO, direita CLIENTE, and the dictionary holds only (CLIENTE,
        // PEDIDO) with row COD, CODCLI. The swapped lookup gives "CLIENTE.COD = PEDIDO.CODCLI"
        // with no "(+)". Found in the chosen order with outer join checked, a row X, Y gives
        // "PEDIDO.X = CLIENTE.Y(+)".
        juncoes << (invertido ? direita + u'.' + campoEsq + QStringLiteral(" = ") + esquerda +
                                    u'.' + campoDir
                              : esquerda + u'.' + campoEsq + QStringLiteral(" = ") + direita +
                                    u'.' + campoDir + (externo ? kOuter : QString()));
    }
    // The rows are all read into juncoes, and the query is closed, before any line is added to the
    // list.
    q.close();
    // Adding stops at the first duplicate, after its notice. Lines already added stay, and lines
    // after the duplicate are not added.
    for (const QString& juncao : std::as_const(juncoes))
        if (!AcrescentaRelacionamento(juncao, 17))
            break;
    DepoisDoRelacionamento();
}

void TfoRel::btDefRelacClick() {
    const QString esquerda = TabelaDe(RelEsq), campoEsq = CampoDe(RelEsq);
    const QString direita = TabelaDe(RelDir), campoDir = CampoDe(RelDir);
    // With either field missing nothing happens. The button is normally disabled in that state.
    if (campoEsq.isEmpty() || campoDir.isEmpty())
        return;
    if (esquerda.compare(direita, Qt::CaseInsensitive) == 0) {
        Mensagem(objectName(), kMesmaTabela, MsgDlgType::Warning, kTitulo, 28);
        return;
    }
    // Both fields must have the same dictionary type, so a join between, say, a text field and a
    // number field is refused.
    if (TipoDoCampo(esquerda, campoEsq) != TipoDoCampo(direita, campoDir)) {
        Mensagem(objectName(),
                 QStringLiteral("Este relacionamento não é permitido pois os campos não possuem o "
                                "mesmo tipo de valores!!"),
                 MsgDlgType::Warning, kTitulo, 29);
        return;
    }
    // Example: PEDIDO.CODCLI and CLIENTE.COD with outer join checked gives "PEDIDO.CODCLI =
    // CLIENTE.COD(+)".
    AcrescentaRelacionamento(esquerda + u'.' + campoEsq + QStringLiteral(" = ") + direita + u'.' +
                                 campoDir + (ui_->chkOuterJoin->isChecked() ? kOuter : QString()),
                             30);
    DepoisDoRelacionamento();
}

bool TfoRel::AcrescentaRelacionamento(const QString& Texto, int MensagemRepetido) {
    if (Itens(ui_->lbRelacionamentos).contains(Texto, Qt::CaseInsensitive)) {
        Mensagem(objectName(), QStringLiteral("Este relacionamento já foi criado!!"),
                 MsgDlgType::Information, kTitulo, MensagemRepetido);
        return false;
    }
    ui_->lbRelacionamentos->addItem(Texto);
    return true;
}

void TfoRel::DepoisDoRelacionamento() {
    Ui::TfoRel& u = *ui_;
    // Both field lists are left with no selection, so after the manual button is disabled it needs
    // two new picks to come back.
    u.btRelLimpar->setEnabled(u.lbRelacionamentos->count() > 0);
    u.btDefRelac->setEnabled(false);
    LoadingScope carga(*this);
    SelecionaLinha(u.lbCampoRelEsq, -1);
    SelecionaLinha(u.lbCampoRelDir, -1);
}

void TfoRel::lbRelacionamentosClick() {
    ui_->btRelExcluir->setEnabled(LinhaSelecionada(ui_->lbRelacionamentos) >= 0);
}

void TfoRel::btRelExcluirClick() {
    Ui::TfoRel& u = *ui_;
    const int linha = LinhaSelecionada(u.lbRelacionamentos);
    if (linha < 0)
        return;
    {
        LoadingScope carga(*this);
        // takeItem hands the item back to the caller, and the delete frees it.
        delete u.lbRelacionamentos->takeItem(linha);
        SelecionaLinha(u.lbRelacionamentos, -1);
    }
    u.btRelExcluir->setEnabled(false);
    u.btRelLimpar->setEnabled(u.lbRelacionamentos->count() > 0);
}

// Only a Yes answer clears the list. DefineItens with an empty list also leaves nothing selected,
// so both buttons go off.
void TfoRel::btRelLimparClick() {
    if (Confirma(objectName(), kTitulo,
                 QStringLiteral("Deseja realmente excluir todos os relacionamentos estipulados até "
                                "o momento?"),
                 40) != kovrel::ui::mrYes)
        return;
    DefineItens(ui_->lbRelacionamentos, {});
    ui_->btRelExcluir->setEnabled(false);
    ui_->btRelLimpar->setEnabled(false);
}
