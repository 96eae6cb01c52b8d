#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QMenu;
class TfIncluiRateioCC;

namespace Ui {
class TfRateioCC;
}

// The list of a document's apportionment lines in progress, with their
// values (percentage x document total / 100): new, alter, delete one,
// delete all. It refuses to close while the lines add up to more than 0
// and less than 100 per cent.
class TfRateioCC : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uRateioCC")
public:
    explicit TfRateioCC(QWidget* parent = nullptr);
    ~TfRateioCC() override;

    void DefineEmpresa(int CodEmpresa) { empresa_ = CodEmpresa; }
    int EmpresaAtual() const;
    void RecebeDocumento(int Doc, int NumSerie, int CodPessoa, const QString& TipoDoc,
                         double ValorTotal);
    void PermiteInclusao(bool permite);

    void AtualizaLista();
    void NovoClick();
    void AlterarClick();
    void ExcluirClick();
    void ExcluirTodosClick();
    void FecharClick();

    Ui::TfRateioCC& ui() const { return *ui_; }
    TfIncluiRateioCC& LinhaDialogo() const { return *linha_; }
    kovrel::db::Query qRateioDoc;
    QMenu* PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr, *Alterar1 = nullptr, *Excluir1 = nullptr, *ExcluirTodos1 = nullptr,
            *Imprimir1 = nullptr;

protected:
    void formShow() override;
    void done(int result) override;

private:
    void MostraCodRateio();
    void HabilitaBotoes();

    std::unique_ptr<Ui::TfRateioCC> ui_;
    std::unique_ptr<TfIncluiRateioCC> linha_;
    int empresa_ = 0;
    bool inclusao_ = false;
    int codRateio_ = 0;
    QString tipoDoc_;
    int doc_ = 0, numSerie_ = 0, codPessoa_ = 0;
    double total_ = 0;
};
