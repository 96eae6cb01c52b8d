// The report builder: the designer's settings become a report on the
// template form, and the per-column controls go again afterwards.
#include "reportdesigner/designer/Relat.h"

#include "db/query.h"
#include "host/hosttext.h"
#include "query/model/dicionario.h"
#include "query/wizard/UnitConsulta.h"
#include "report/metrics.h"
#include "reportdesigner/builder/agregados.h"
#include "reportdesigner/builder/expressaogrupo.h"
#include "reportdesigner/builder/papel.h"
#include "reportdesigner/designer/larguracoluna.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/colunasgrade.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/model/valoresrelatorio.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/checklist.h"
#include "ui/updownedit.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

#include <QFileInfo>

using namespace kovrel::report;
using kovrel::ui::MsgDlgType;

namespace {

// Display format for currency columns: thousands groups and two decimals.
const QString kMoeda = QStringLiteral("#,##0.00");

// Builds a frame from the four side check boxes and a width read from the edit's text with
// strToInt.
Frame Moldura(const QCheckBox* Sup, const QCheckBox* Inf, const QCheckBox* Esq,
              const QCheckBox* Dir, const kovrel::ui::UpDownEdit* Largura) {
    Frame f;
    f.top = Sup->isChecked();
    f.bottom = Inf->isChecked();
    f.left = Esq->isChecked();
    f.right = Dir->isChecked();
    f.width = kovrel::text::strToInt(Largura->text());
    return f;
}

double Milimetros(const QLineEdit* Edit) {
    return kovrel::text::strToFloat(Edit->text());
}

// The used-column entry of the query assistant at a grid position, as
// "TABELA.CAMPO"; empty without the assistant.
QString CampoUtilizado(int Coluna) {
    // Without the wizard form, without its used-columns list, or with a position outside that
    // list, the result is empty.
    if (!foRel)
        return {};
    const auto* lista = foRel->findChild<QListWidget*>(QStringLiteral("lbUtilizadosCampos"));
    return lista && Coluna >= 0 && Coluna < lista->count() ? lista->item(Coluna)->text()
                                                           : QString();
}

// A column counts as currency only when its grid field is Float and the dictionary types the
// wizard's used column at the same position as "moeda". This relies on grid positions and
// used-list rows matching.
bool ColunaDeMoeda(const kovrel::ui::TDBGrid3D* Grade, int Coluna) {
    const kovrel::db::Field* campo = CampoDaColuna(Grade, Coluna);
    if (!campo || campo->dataType() != kovrel::db::FieldType::Float)
        return false;
    QString tabela, nome;
    SeparaTabelaCampo(CampoUtilizado(Coluna), tabela, nome);
    return TipoCampo(tabela, nome) == QLatin1String("moeda");
}

// One build of the report on the template from the designer's controls.
class Montador {
public:
    // The grid is read from GradeRelatorio once, so one build works on one grid throughout.
    Montador(TfoCfgRelat& Designer, TfoQR& Modelo)
        : d_(Designer), u_(*Designer.ui), qr_(Modelo), grade_(GradeRelatorio) {}

    // The order matters. Colunas fills TextosDados and FormatosColunas before the group footers
    // and the summary place their aggregate labels at those data texts. The heights are fitted
    // last, after every text has been set.
    void Monta() {
        Pagina();
        CabecalhoPagina();
        CabecalhoColunasEDetalhe();
        Manipuladores();
        Colunas();
        Rodape();
        PrimeiroGrupo();
        SegundoGrupo();
        Sumario();
        qr_.AjustaAlturasAosTextos();
    }

private:
    // Only shows the message and raises MontagemCancelada. The build goes on, so every later step
    // still runs.
    void Recusa(const QString& Texto, MsgDlgType Tipo, int Numero) {
        Mensagem(d_.objectName(), Texto, Tipo, QStringLiteral("FenkWin"), Numero);
        MontagemCancelada = true;
    }

    void Pagina() {
        ZeraTotal();
        // Every run restarts the grand sums, as the template's labels do.
        TfoQR* modelo = &qr_;
        qr_.QuickRep1.beforePrint = [modelo](Report&) {
            modelo->QuickRep1BeforePrint();
            ReiniciaSomaTotal();
            DescartaRotulosPendentes();
        };
        // The aggregate labels take their texts as their bands print.
        qr_.qrbandSubTot1->beforePrint = [modelo](Band&, bool&) {
            EscreveRotulos(TNivelAgregado::SubTotal);
            modelo->qrbandSubTot1BeforePrint();
        };
        qr_.qrbandSubTot2->beforePrint = [modelo](Band&, bool&) {
            EscreveRotulos(TNivelAgregado::SubSubTotal, true);
            modelo->qrbandSubTot2BeforePrint();
        };
        qr_.qrbandSumario->beforePrint = [modelo](Band&, bool&) {
            EscreveRotulos(TNivelAgregado::TotalGeral);
            modelo->qrbandSumarioBeforePrint();
        };
        // The chosen group indexes go to the shared state; the second one is -1 when no
        // advanced-group form exists.
        IndiceGrupo1 = u_.cbAgrupGrupo1->currentIndex();
        IndiceGrupo2 = foAvGrupo ? foAvGrupo->cbAgrupGrupo2()->currentIndex() : -1;
        ProcuraComponente(QStringLiteral("qConsulta"), TBuscaComponente::Todos);
        PageSettings& p = qr_.QuickRep1.page();
        p.topMargin = Milimetros(u_.edMargemSup);
        p.bottomMargin = Milimetros(u_.edMargemInf);
        p.leftMargin = Milimetros(u_.edMargemEsq);
        p.rightMargin = Milimetros(u_.edMargemDir);
        // The paper size changes only when a row is chosen and TamanhoDoPapel recognises its text.
        // Otherwise the template keeps its current size.
        if (u_.cbTamPag->currentIndex() >= 0)
            if (const auto tamanho = TamanhoDoPapel(u_.cbTamPag->currentText()))
                p.paperSize = *tamanho;
        p.orientation = OrientacaoDaLista(u_.cbOrientacao->currentIndex());
        p.frame = Moldura(u_.checkPaginaSup, u_.checkPaginaInf, u_.checkPaginaEsq,
                          u_.checkPaginaDir, u_.edBordaPagina);
    }

    void CabecalhoPagina() {
        // The page header and the title child band are switched together. When they are off,
        // nothing else in them is touched.
        const bool usa = !u_.checkNaoUsarCabPag->isChecked();
        qr_.qrbandPageHeader->setEnabled(usa);
        qr_.qrchildTitulo->setEnabled(usa);
        if (!usa)
            return;
        const QColor fundo = CorControle(u_.edFundoCab);
        qr_.qrbandPageHeader->setColor(fundo);
        qr_.qrbandPageHeader->setFrame(Moldura(u_.checkSupCabPag, u_.checkInfCabPag,
                                               u_.checkEsqCabPag, u_.checkDirCabPag,
                                               u_.edBordaCabPag));
        Aparencia(qr_.qrlRazaoSocial, fundo, u_.pnRazaoSocial);
        qr_.qrlRazaoSocial->setText(u_.edRazaoSocial->text());
        Aparencia(qr_.qrlTitulo, fundo, u_.pnTituloRelatorio);
        qr_.qrlTitulo->setText(u_.edTitulo->text());
        // The header text sits on white, not on the band's colour.
        Aparencia(qr_.qrlTextoCab, Qt::white, u_.pnTextoCab);
        qr_.qrlTextoCab->setText(u_.edTextoCab->text());
        const QString logo = u_.edLogo->text();
        // The logo shows only when its "não usar" box is off and the file exists. Otherwise the
        // image is disabled and no picture is loaded.
        const bool comLogo = !u_.checkNaoUsarLogo->isChecked() && QFileInfo::exists(logo);
        qr_.qrimageLogo->setEnabled(comLogo);
        if (comLogo)
            qr_.qrimageLogo->loadFromFile(logo);
    }

    void CabecalhoColunasEDetalhe() {
        const bool titulos = !u_.checkNaoUsarCol->isChecked();
        qr_.qrbandColHeader->setEnabled(titulos);
        if (titulos) {
            qr_.qrbandColHeader->setFrame(Moldura(u_.checkSupCol, u_.checkInfCol, u_.checkEsqCol,
                                                  u_.checkDirCol, u_.edBordaCol));
            qr_.qrbandColHeader->setColor(CorControle(u_.edFundoCol));
        }
        qr_.qrbandDetalhe->setFrame(Moldura(u_.checkSupDados, u_.checkInfDados, u_.checkEsqDados,
                                            u_.checkDirDados, u_.edBordaDados));
        qr_.qrbandDetalhe->setColor(CorControle(u_.edFundoDados));
    }

    // The grand-total handler runs before each record prints, the
    // sub-total one after it.
    void Manipuladores() {
        Band& detalhe = *qr_.qrbandDetalhe;
        // Both handlers are reset on every build, so a handler from an earlier build never
        // survives a change of settings.
        ManipuladorTotalGeral.reset();
        ManipuladorSubTotais.reset();
        if (u_.checkSumario->isChecked()) {
            // The grand total uses the same function in both of the handler's slots.
            if (const auto f = FuncaoDaLista(u_.ListaFuncaoSumario->currentRow()))
                ManipuladorTotalGeral = TManipuladorAgregado{TNivelAgregado::TotalGeral, *f, *f};
            else
                Recusa(
                    QStringLiteral("Não é possível realizar total geral sem definir uma função."),
                    MsgDlgType::Warning, 4);
        }
        if (u_.checkUsarSubTot1->isChecked()) {
            const auto f1 = FuncaoDaLista(u_.lbFuncaoGrupo1->currentRow());
            const QString semFuncao =
                QStringLiteral("Não é possível realizar sub total sem definir uma função.");
            if (!f1)
                Recusa(semFuncao, MsgDlgType::Information, 4);
            // With a second sub-total level, one SubSubTotal handler carries both functions. When
            // either function is missing a refusal is shown; with f1 missing and f2 present there
            // is one refusal and no handler.
            if (foAvGrupo && foAvGrupo->ui->checkUsarSubTot2->isChecked()) {
                const auto f2 = FuncaoDaLista(foAvGrupo->ui->lbFuncaoGrupo2->currentRow());
                if (!f2)
                    Recusa(semFuncao, MsgDlgType::Information, 4);
                else if (f1)
                    ManipuladorSubTotais =
                        TManipuladorAgregado{TNivelAgregado::SubSubTotal, *f1, *f2};
            } else if (f1) {
                ManipuladorSubTotais = TManipuladorAgregado{TNivelAgregado::SubTotal, *f1, *f1};
            }
        }
        // Both band events are cleared before any install, so repeated builds never stack
        // handlers. Each lambda keeps its own copy of the handler.
        detalhe.beforePrint = {};
        if (const auto m = ManipuladorTotalGeral)
            detalhe.beforePrint = [m](Band&, bool&) { ExecutaManipulador(*m); };
        detalhe.afterPrint = {};
        if (const auto m = ManipuladorSubTotais)
            detalhe.afterPrint = [m](Band&, bool) { ExecutaManipulador(*m); };
    }

    // What the aggregate labels need of each column, once per build.
    void FormatosDasColunas(int Colunas) {
        TfConfigCampoNumerico& config = ConfigCampoNumerico();
        SeparadorMilharConfig = config.ui->checkSeparadorMilhar->isChecked();
        CasasDecimaisConfig = kovrel::text::strToInt(config.ui->sedCasaDecimal->text());
        const kovrel::ui::CheckListBox* lista = config.Lista();
        // One entry per grid column. Entradas collects the checked state of every config-list
        // entry whose text equals the column's name, so a repeated name gives several entries.
        FormatosColunas.assign(size_t(Colunas), {});
        for (int c = 0; c < Colunas; ++c) {
            TFormatoColuna& f = FormatosColunas[size_t(c)];
            f.Campo = NomeDaColuna(grade_, c);
            const kovrel::db::Field* campo = CampoDaColuna(grade_, c);
            f.Real = campo && campo->dataType() == kovrel::db::FieldType::Float;
            f.Moeda = ColunaDeMoeda(grade_, c);
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->text() == f.Campo)
                    f.Entradas << lista->isChecked(i);
        }
    }

    // The display format of a column's field, which its data text prints
    // through.
    void FormatoNumerico(int Coluna, const QString& Campo) {
        const bool moeda = FormatosColunas[size_t(Coluna)].Moeda;
        // Currency columns get kMoeda first. A checked config entry then replaces it with the
        // configured mask, and an unchecked one sets "0" only on non-currency fields. A field
        // missing from the config list keeps kMoeda or whatever format it already had.
        if (moeda)
            qr_.qConsulta.setDisplayFormat(Campo, kMoeda);
        TfConfigCampoNumerico& config = ConfigCampoNumerico();
        const kovrel::ui::CheckListBox* lista = config.Lista();
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->text() != Campo)
                continue;
            if (lista->isChecked(i)) {
                qr_.qConsulta.setDisplayFormat(
                    Campo,
                    MascaraNumerica(config.ui->checkSeparadorMilhar->isChecked(),
                                    kovrel::text::strToInt(config.ui->sedCasaDecimal->text())));
            } else if (!moeda) {
                qr_.qConsulta.setDisplayFormat(Campo, QStringLiteral("0"));
            }
        }
    }

    void Colunas() {
        // Without a grid there are no columns: FormatosColunas stays empty and FormatoNumerico is
        // never called, because r < 0 never holds.
        const int colunas = grade_ ? grade_->columnCount() : 0;
        FormatosDasColunas(colunas);

        // Columns are laid out from x = 6, and each printed one moves x on by its width plus 5.
        // Widths 80 and 60 give lefts 6 and 91, with the next column at 156.
        double esquerda = 6;
        const kovrel::ui::CheckListBox* campos = u_.lbCampos;
        const QColor fundoDados = CorControle(u_.edFundoDados);
        const QColor fundoTitulos = CorControle(u_.edFundoCol);
        for (int r = 0; r < campos->count(); ++r) {
            if (!campos->isChecked(r))
                continue;
            // The row of lbCampos is used as the grid column index, so the field list and the grid
            // must be in the same order.
            const QString campo = NomeDaColuna(grade_, r);
            DataText* dado =
                qr_.qrbandDetalhe->addDataText(QStringLiteral("TextosDados%1").arg(r + 1));
            TextosDados.Define(r + 1, dado);
            dado->setEnabled(true);
            dado->setDataset(&qr_.qConsulta);
            dado->setDataField(campo);
            dado->setAutoSize(false);
            Aparencia(dado, fundoDados, u_.laAuxDados);
            // The width given here is replaced once the width list is read below.
            dado->setGeometry(esquerda, 2, dado->width(), lineHeight(dado->font()));

            Label* titulo =
                qr_.qrbandColHeader->addLabel(QStringLiteral("LabelsTituloColuna%1").arg(r + 1));
            LabelsTituloColuna.Define(r + 1, titulo);
            Aparencia(titulo, fundoTitulos, u_.pnTitCol);
            titulo->setText(Entrada(TitulosRelatorio, r));
            titulo->setGeometry(esquerda, 2, titulo->width(), lineHeight(titulo->font()));

            const Alignment alinhamento =
                ColunaNumericaDaGrade(grade_, r) ? Alignment::Right : Alignment::Left;
            dado->setAlignment(alinhamento);
            titulo->setAlignment(alinhamento);
            if (r < colunas)
                FormatoNumerico(r, campo);

            // The width comes from the row of lbLargura at the same position. With no such row the
            // text is empty.
            const QListWidgetItem* largura = u_.lbLargura->item(r);
            const int w = kovrel::text::strToInt(largura ? largura->text() : QString());
            dado->setWidth(w);
            titulo->setWidth(w);
            esquerda += w + 5;
        }
    }

    void Rodape() {
        const bool usa = !u_.checkNaoUsarRodape->isChecked();
        qr_.qrbandFooter->setEnabled(usa);
        if (!usa)
            return;
        const QColor fundo = CorControle(u_.edFundoRodape);
        qr_.qrbandFooter->setFrame(Moldura(u_.checkSupRodape, u_.checkInfRodape, u_.checkEsqRodape,
                                           u_.checkDirRodape, u_.edBordaRodape));
        qr_.qrbandFooter->setColor(fundo);
        // Each footer item is enabled by its check box and takes its look from its edit.
        const auto item = [&fundo](TextControl* c, const QCheckBox* mostra, const QLineEdit* ed) {
            c->setEnabled(mostra->isChecked());
            Aparencia(c, fundo, ed);
        };
        item(qr_.qrlTextoGenerico, u_.checkTextoGenerico, u_.edTextoGenerico);
        qr_.qrlTextoGenerico->setText(u_.edTextoGenerico->text());
        item(qr_.qrlUsuario, u_.checkUsuario, u_.edUsuario);
        const QString usuario =
            UsuarioLogado ? kovrel::host::readHostText(UsuarioLogado->UserName) : QString();
        // The user label prints the edit's text followed by the logged user's name, or just the
        // edit's text when no user is logged.
        qr_.qrlUsuario->setText(u_.edUsuario->text() + usuario);
        item(qr_.qrsysData, u_.checkData, u_.edData);
        qr_.qrsysData->setText(u_.edData->text());
        item(qr_.qrsysHora, u_.checkHora, u_.edHora);
        qr_.qrsysHora->setText(u_.edHora->text());
        item(qr_.qrsysPagina, u_.checkPagina, u_.edPagina);
        qr_.qrsysPagina->setText(u_.edPagina->text());
    }

    // A group header: its look, its break expression and what it prints.
    void CabecalhoGrupo(const ControlesGrupo& g, Band* Faixa, Label* Texto, ExpressionText* Valor) {
        const QColor fundo = CorControle(g.FundoCab);
        Faixa->setColor(fundo);
        Faixa->setFrame(Moldura(g.SupCab, g.InfCab, g.EsqCab, g.DirCab, g.BordaCab));
        const QString coluna = g.Coluna->currentText();
        std::optional<TParcialGrupo> parcial;
        if (g.Parcial->isChecked())
            parcial = TParcialGrupo{g.Inicio->text(), g.Quantidade->text()};
        // The break expression comes from the chosen column's field, cut to the start and count
        // edits when "parcial" is checked. The band and the value text share it, so the header
        // prints the value the group breaks on.
        const QString expressao = ExpressaoGrupo(
            coluna, CampoDaColuna(grade_, PrimeiraColunaDaGrade(grade_, coluna)), parcial);
        Faixa->setExpression(expressao);
        Valor->setExpression(expressao);
        Aparencia(Texto, fundo, g.FonteCab);
        Texto->setText(g.TextoCab->text());
        Aparencia(Valor, fundo, g.FonteCab);
        // The value is placed 5 units to the right of the end of the header text.
        Valor->setLeft(Texto->left() + Texto->width() + 5);
    }

    // A group footer: its look, its text and the level's aggregate labels.
    void RodapeGrupo(const ControlesGrupo& g, Band* Faixa, Label* Texto,
                     const kovrel::ui::CheckListBox* Campos, TControlesColuna<Label>& Rotulos,
                     const QString& Nome) {
        const QColor fundo = CorControle(g.FundoRoda);
        Faixa->setColor(fundo);
        Faixa->setFrame(Moldura(g.SupRoda, g.InfRoda, g.EsqRoda, g.DirRoda, g.BordaRoda));
        Aparencia(Texto, fundo, g.FonteRoda);
        Texto->setText(g.TextoRoda->text());
        RotulosAgregados(Campos, Rotulos, Faixa, fundo, g.FonteRoda, Nome);
    }

    // One label per checked numeric column of the level's field list, at
    // the place of the column's data text. A column that does not print
    // has no place and gets no label.
    void RotulosAgregados(const kovrel::ui::CheckListBox* Campos, TControlesColuna<Label>& Rotulos,
                          Band* Faixa, const QColor& Fundo, const QWidget* Fonte,
                          const QString& Nome) {
        int coluna = 0;
        for (int i = 0; i < Campos->count(); ++i) {
            if (!Campos->isChecked(i))
                continue;
            // An entry that names no grid column keeps the column before.
            if (const int c = UltimaColunaDaGrade(grade_, Campos->item(i)->text()); c >= 0)
                coluna = c;
            // Example: a checked entry "VALOR" last found at grid column 3 gives a label named
            // Nome + "4", placed at the left and width of TextosDados[4].
            const DataText* dado = TextosDados[coluna + 1];
            if (!ColunaNumericaDaGrade(grade_, coluna) || !dado)
                continue;
            Label* rotulo = Faixa->addLabel(Nome + QString::number(coluna + 1));
            Aparencia(rotulo, Fundo, Fonte);
            rotulo->setAlignment(Alignment::Right);
            rotulo->setGeometry(dado->left(), 3, dado->width(), lineHeight(rotulo->font()));
            rotulo->setAutoSize(true);
            // Each label starts as "0"; the band's beforePrint writes the actual texts.
            rotulo->setText(QStringLiteral("0"));
            Rotulos.Define(coluna + 1, rotulo);
        }
    }

    void PrimeiroGrupo() {
        const bool usa = u_.checkUsarGrupo1->isChecked();
        // A group without a field is refused, but the band is still enabled below as the check box
        // says.
        if (usa && u_.cbAgrupGrupo1->currentIndex() < 0)
            Recusa(QStringLiteral("Não é possível realizar agrupamento sem definir o campo pelo "
                                  "qual deve ser agrupado."),
                   MsgDlgType::Information, 5);
        qr_.qrbandGrupo1->setEnabled(usa);
        qr_.qrbandGrupo1->beforePrint = {};
        // Each time the first group's header prints, the sub-total sums are reset.
        if (usa)
            qr_.qrbandGrupo1->beforePrint = [](Band&, bool&) { ZeraSubTotal(); };
        const ControlesGrupo g = d_.ControlesGrupo1();
        if (usa)
            CabecalhoGrupo(g, qr_.qrbandGrupo1, qr_.qrlTextoGrupo1, qr_.qrdbGrupo1);
        // The sub-total band and its child print only inside the first group.
        const bool subtotal = usa && u_.checkUsarSubTot1->isChecked();
        qr_.qrbandSubTot1->setEnabled(subtotal);
        qr_.qrchildGrupo1->setEnabled(subtotal);
        if (subtotal)
            RodapeGrupo(g, qr_.qrbandSubTot1, qr_.qrlTextoSubTot1, CampoSubTotal().Lista(),
                        LabelsSubTotal, QStringLiteral("LabelsSubTotal"));
    }

    void SegundoGrupo() {
        // The second group needs the advanced form, its own check box and an enabled "Avançado"
        // button. Its band additionally needs the first group.
        const bool emUso =
            foAvGrupo && foAvGrupo->checkUsarGrupo2()->isChecked() && u_.btAvancado->isEnabled();
        if (emUso && foAvGrupo->cbAgrupGrupo2()->currentIndex() < 0)
            Recusa(QStringLiteral("Não é possível realizar sub-agrupamento sem definir o campo "
                                  "pelo qual deve ser sub-agrupado."),
                   MsgDlgType::Information, 6);
        const bool usa = emUso && u_.checkUsarGrupo1->isChecked();
        qr_.qrbandGrupo2->setEnabled(usa);
        qr_.qrbandGrupo2->beforePrint = {};
        if (usa)
            qr_.qrbandGrupo2->beforePrint = [](Band&, bool&) { ZeraSubSubTotal(); };
        const bool subtotal = usa && foAvGrupo->ui->checkUsarSubTot2->isChecked();
        qr_.qrbandSubTot2->setEnabled(subtotal);
        qr_.qrchildGrupo2->setEnabled(subtotal);
        // When the second group is unused, its bands are disabled but their controls are left as
        // they were.
        if (!usa)
            return;
        const ControlesGrupo g = foAvGrupo->Controles();
        CabecalhoGrupo(g, qr_.qrbandGrupo2, qr_.qrlTextoGrupo2, qr_.qrdbGrupo2);
        if (subtotal)
            RodapeGrupo(g, qr_.qrbandSubTot2, qr_.qrlTextoSubTot2, CampoSubSubTotal().Lista(),
                        LabelsSubSubTotal, QStringLiteral("LabelsSubSubTotal"));
    }

    void Sumario() {
        const bool usa = u_.checkSumario->isChecked();
        qr_.qrbandSumario->setEnabled(usa);
        if (!usa)
            return;
        const QColor fundo = CorControle(u_.edFundoSumario);
        qr_.qrbandSumario->setFrame(Moldura(u_.checkSupSumario, u_.checkInfSumario,
                                            u_.checkEsqSumario, u_.checkDirSumario,
                                            u_.edBordaSumario));
        qr_.qrbandSumario->setColor(fundo);
        Aparencia(qr_.qrlTextoSumario, fundo, u_.laAuxTotalGeral);
        qr_.qrlTextoSumario->setText(u_.edSumario->text());
        RotulosAgregados(CampoTotal().Lista(), LabelsTotalGeral, qr_.qrbandSumario, fundo,
                         u_.laAuxTotalGeral, QStringLiteral("LabelsTotalGeral"));
    }

    TfoCfgRelat& d_;
    Ui::TfoCfgRelat& u_;
    TfoQR& qr_;
    kovrel::ui::TDBGrid3D* grade_;
};

// Takes the control at one position off its band and empties the slot. An empty slot is left as it
// is.
template <class T> void Desmonta(TControlesColuna<T>& Controles, int Posicao) {
    if (T* c = Controles[Posicao]) {
        c->band()->removeControl(c);
        Controles.Define(Posicao, nullptr);
    }
}

} // namespace

void TfoCfgRelat::MontaRelatorio() {
    // Building needs the template form; without it an EInvalidOperation is thrown before anything
    // changes.
    if (!foQR)
        throw kovrel::EInvalidOperation(QStringLiteral("O relatório modelo não foi criado."));
    Montador(*this, *foQR).Monta();
}

void TfoCfgRelat::DesmontaRelatorio() {
    // Walks up to the highest position used by any of the five control sets. Empty positions in
    // between are skipped by Desmonta.
    const int ultima =
        std::max({LabelsTituloColuna.Ultima(), TextosDados.Ultima(), LabelsSubTotal.Ultima(),
                  LabelsSubSubTotal.Ultima(), LabelsTotalGeral.Ultima()});
    for (int p = 1; p <= ultima; ++p) {
        Desmonta(LabelsTituloColuna, p);
        Desmonta(TextosDados, p);
        Desmonta(LabelsSubTotal, p);
        Desmonta(LabelsSubSubTotal, p);
        Desmonta(LabelsTotalGeral, p);
    }
    // The sets are emptied once every control has been taken off its band.
    LabelsTituloColuna.Limpa();
    TextosDados.Limpa();
    LabelsSubTotal.Limpa();
    LabelsSubSubTotal.Limpa();
    LabelsTotalGeral.Limpa();
}
