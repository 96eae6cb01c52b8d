#pragma once

#include "ui/form.h"

#include <QList>
#include <QString>
#include <memory>

class QBarSet;
class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QValueAxis;
namespace Ui {
class TfGrafMovStq;
}
namespace kovrel::ui {
class TDateEdit;
class UpDownEdit;
} // namespace kovrel::ui

// "FENKWin - Movimentação de Estoque ": one item's entries and exits per
// month of a period, two bars a month, with the period's totals below.
// Not modal; it frees itself when closed, and a second "&Gráfico" while
// it is open reuses it.
class TfGrafMovStq : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uGrafMovStq")
public:
    explicit TfGrafMovStq(QWidget* parent = nullptr);
    ~TfGrafMovStq() override;

    // The item; the period becomes the current year and both boxes are
    // unticked. The bars change on "Executar" (or when the chart shows).
    void RecebeItemGrafico(int CodFamilia, const QString& CodIE, const QString& Titulo);
    void MontaGrafico();
    void eNumMesesChange();
    void sbProxClick();
    void sbAnteriorClick();
    void checkValoresClick();
    void btZoomClick();

    // The chart as shown: the page's labels and values of each series.
    int Pagina() const { return Pagina_; }
    int Paginas() const;
    QStringList RotulosDaPagina() const;

    QLabel *Panel1, *lCodIE, *lRodape;
    kovrel::ui::TDateEdit *deLimInf, *deLimSup;
    kovrel::ui::UpDownEdit* eNumMeses;
    QToolButton *sbAnterior, *sbProx;
    QFrame *Shape1, *Shape2, *Shape3, *Shape4;
    QCheckBox *checkValores, *checkTodas;
    QPushButton *btZoom, *btExecutar, *btImprimir, *btFechar;
    QChartView* Chart1;
    QBarSet *Series1, *Series2;

protected:
    void formShow() override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void MostraPagina();
    int PontosPorPagina() const;
    void AtualizaBotoes();
    void AplicaCores();
    void EscolheCor(QFrame* Forma);
    void Imprime();

    std::unique_ptr<Ui::TfGrafMovStq> ui_;
    QChart* Grafico_;
    QBarSeries* Barras_;
    QBarCategoryAxis* EixoX_;
    QValueAxis* EixoY_;
    int CodFamilia_ = 0;
    QList<QString> Rotulos_;
    QList<double> Entradas_, Saidas_;
    int Pagina_ = 1;
};

// "&Gráfico" of the reconciliation screen: the open chart, else a new
// one owned by the application, for the item; shown, not modally.
TfGrafMovStq& AbreGraficoMovimentacao(int CodFamilia, const QString& CodIE, const QString& Titulo);
