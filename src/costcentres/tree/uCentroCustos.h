#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <vector>

class QTreeWidgetItem;
class QWidget;

namespace kovrel::db {
class Dataset;
class Query;
} // namespace kovrel::db

// The record attached to every node of a cost-centre tree.
struct DadosNodo {
    qint32 CodCentroCusto = 0; // CodCCContas or CodCCProjetos; 0 on the root
    QString CodArvore;         // dotted tree code; "0" on the root
    QString CodUsado;
    QString Descricao;
    QString CodContabil; // accounts only
    QString CdCategoria; // accounts only
};

// One cost-centre tree of one company ("CONTAS": CCContas/FilhoCCContas,
// "PROJETOS": CCProjetos/FilhoCCProjetos) in a hidden tree view whose nodes
// carry a DadosNodo each; the current centre it reads and writes.
//
// The component owns the records: a form that copies the nodes into its
// own view (CopiaNodos) shares them, so the component must outlive that
// view's use of them. A load replaces the nodes; the records of earlier
// loads stay until LiberaNodos.
class TCentroCustos : public QObject {
    Q_OBJECT
public:
    TCentroCustos(QWidget* owner, const QString& tipo);
    ~TCentroCustos() override;

    QTreeWidget* Arvore() const { return arvore_; }
    const QString& Tipo() const { return tipo_; }

    // "code - description" of the current centre; writing parses a node
    // text "code - description/code used".
    QString Nodo() const;
    void SetNodo(const QString& texto);
    // The text a load gives the node of a centre: "code - description/code
    // used", the accounts' code in the company's accounting format.
    QString TextoNodo(const QString& CodArvore, const QString& Descricao,
                      const QString& CodUsado) const;

    QString Codigo;      // tree code of the current centre
    QString Descricao;   // description of the current centre
    QString CodigoUsado; // code used of the current centre
    QString CodContabil;
    QString CodCategoria;
    bool STatusCCProj = false;
    bool Inativo = false;
    const QString& CodigoCC() const { return codigoCC_; }

    void DefineEmpresa(int codEmpresa) { empresa_ = codEmpresa; }
    // The component's company, else the current company's code (0 when
    // there is none).
    int EmpresaAtual() const;

    // Clears and reloads the whole tree: the root from the first row of
    // `raiz`, the centres from `linhas` (its parameter XCODEMPRESA is set
    // and it is opened here). Rows: parent code first, child code second,
    // sorted by parent and then by UltCodGerado.
    void CarregaArvore(kovrel::db::Dataset& raiz, kovrel::db::Query& linhas);
    // Adds under `nodo` the group of rows the rows dataset stands on, and
    // below them their own groups where descending is allowed.
    void CarregaFilhos(QTreeWidgetItem* nodo);
    // Adds one level of account children under `nodo` from the database.
    void ExpandeNodo(QTreeWidgetItem* nodo);
    // Fills CodigoCC and CodigoUsado for `nodo`; false when it is no
    // registered centre.
    bool IdentificaNodo(QTreeWidgetItem* nodo);

    int IncluiCentroCustos(int CodDRE, const QString& CodArvore, const QString& Descricao,
                           const QString& CodUsado, bool StatusCCProj, bool Inativo,
                           const QString& CodContabil, const QString& CdCategoria, bool& Erro,
                           int FluxoCaixa);
    int AlteraCentroCustos(int CodDRE, const QString& Descricao, const QString& CodUsado,
                           bool StatusCCProj, bool Inativo, const QString& CodContabil,
                           const QString& CdCategoria, bool& Erro, int FluxoCaixa);
    bool ExcluiCentroCustos(bool& Erro);

    // The number after the last "." of a tree code (the whole code when
    // it has none). Raises EConvertError when that is not a number.
    static int UltimoSegmento(const QString& CodArvore);

    // Frees every node record (the hidden tree's nodes go with them).
    void LiberaNodos();

    // The record of a node (null for a node without one).
    static DadosNodo* DadosDe(const QTreeWidgetItem* nodo);
    // Copies the hidden tree's nodes into `destino` (its own nodes are
    // cleared); the copies point at this component's records.
    void CopiaNodos(QTreeWidget& destino) const;

private:
    DadosNodo* NovoRegistro(QTreeWidgetItem* nodo);
    void Carrega(QTreeWidgetItem* nodo);
    void SelecionaPrimeiro();
    bool Contas() const;
    bool DesceNiveis() const;

    QString tipo_;
    QString codigoCC_;
    QString descricaoRaiz_;
    QPointer<QTreeWidget> arvore_;
    std::unique_ptr<QTreeWidget> arvoreSemDono_;
    QTreeWidgetItem* raiz_ = nullptr;
    kovrel::db::Query* linhas_ = nullptr;
    int empresa_ = 0;
    std::vector<std::unique_ptr<DadosNodo>> registros_;
};
