#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class TJanelaDatas;
namespace Ui {
class TfMovInternaItem;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// "FENKWin - Transferências Internas" of one item: its moves between
// storage locations and its quantity per location, with previous/next
// over the company's item list.
class TfMovInternaItem : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uMovInternaItem")
public:
    explicit TfMovInternaItem(QWidget* parent = nullptr);
    ~TfMovInternaItem() override;

    // The item, kept for every instance (it outlives the screen).
    static void RecebeItemInterno(int CodFamilia, int CodEmpresa, const QString& CodIE);
    static QString CodIE();
    static int CodFamilia();
    static int CodEmpresa();

    // Resets the date window and refreshes.
    void FormActivate();
    void AtualizaItemInterno();
    void ch1Click();
    void sb_anteriorClick();
    void sb_proximoClick();
    void cbQtdadeLocalClick();
    void popQtdadeLocalPopup();
    void Transferncia1Click();

    QLabel *LCodigo, *LDescricao, *lquantidade;
    QDateEdit *dtpDataInicial, *dtpDataFinal;
    QCheckBox *cbDatas, *cbQtdadeLocal, *ch1;
    kovrel::ui::TDBGrid3D *dbgHistorico, *dbgQtdadeLocal;
    QGroupBox* PQuantidadeLocal;
    QSplitter* Splitter1;
    QMenu* popQtdadeLocal;
    QAction* Transferncia1;
    QToolButton *sb_anterior, *sb_proximo, *sb_fechar;

protected:
    void formShow() override;

private:
    void MostraCabecalho();

    std::unique_ptr<Ui::TfMovInternaItem> ui_;
    std::unique_ptr<TJanelaDatas> Datas_;
};

// The screen of an item, made, shown modally and freed.
void MostraMovInternaItem(int CodFamilia, const QString& CodIE);
