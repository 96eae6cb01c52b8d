#pragma once

#include "query/exports/localtable.h"
#include "ui/form.h"

#include <QStringList>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TfoResultConsulta;
}
namespace kovrel::ui {
class TDBGrid3D;
class UnitRegistry;
} // namespace kovrel::ui

// The result window of the query assistant (" FENKWin - Resultado da
// Consulta"): the rows of dmDados's qConsulta in a read-only grid over the
// statement, and the next steps: the report designer, the export library,
// a copy into a dBASE, Paradox or ASCII file, and the decision cube of a
// grouped query. Made once per assistant and reused for every run.
class TfoResultConsulta : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "UnitResultConsulta")
public:
    explicit TfoResultConsulta(QWidget* parent = nullptr);
    ~TfoResultConsulta() override;

    kovrel::ui::TDBGrid3D* DBGrid1;
    QPlainTextEdit* Memo1;
    QToolButton* sbFechar;
    QPushButton* btExportar;
    QPushButton* btDecCube;
    QPushButton* btVoltar;
    QPushButton* BitBtn5; // "Avançar >>"
    QMenuBar* MainMenu1;
    QAction* Exportar1;
    QAction* ArquivosdBASEdbf1;
    QAction* ArquivosParadoxdb1;
    QAction* Arquivostextotxt1;
    QAction* DecisionCube2; // "Decision Cube..."
    QAction* Fechar1;
    QMenu* PopupMenu1;
    QAction* Imprimir1; // "Assistente de &Relatórios..."
    QAction* AssistentedeExportacaodeDados1;
    QAction* DecisionCube1; // "Decision Cube"
    // The file the "Gerar Arquivo em Disco" items write.
    kovrel::localdb::LocalTable Table1;

    // The output columns' titles, for the next showing.
    QStringList Titulos;

    void FormShow();
    // Column widths that fit each title and its values.
    void AjustaLarguras();
    void FormActivate();
    void DBGrid1Enter();
    void Memo1DblClick();
    void btVoltarClick();
    void sbFecharClick();
    void BitBtn5Click();
    void Imprimir1Click();
    void btRelatorioClick();
    void btExportarClick();
    void btDecCubeClick();
    void ArquivosdBASEdbf1Click();
    void ArquivosParadoxdb1Click();
    void Arquivostextotxt1Click();

protected:
    void formShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaMenus();
    void GeraArquivo(kovrel::localdb::TableType Tipo, const QString& Filtro);

    std::unique_ptr<Ui::TfoResultConsulta> ui_;
};

extern TfoResultConsulta* foResultConsulta;

// Runs the assistant's statement into dmDados's qConsulta and shows the
// result window modally with the titles. A statement the database refuses
// shows message 1 and then the database's own message, and the window is
// not shown.
void VisualizaConsulta(const QString& Sql, const QStringList& Titulos);

// The unit that installs VisualizaConsulta as the step after the wizard's
// "Avançar >>" at module load and removes it at unload. The window itself
// is made when a statement first needs it.
void RegistraUnitResultConsulta(kovrel::ui::UnitRegistry& unidades);

// Creates the table of the given type at Caminho with one field per grid
// column (the column's field name and type; for a string its length plus
// one) and copies every row of the grid's dataset into it.
void GeraArquivoLocal(kovrel::localdb::LocalTable& Tabela, kovrel::localdb::TableType Tipo,
                      const QString& Caminho, const kovrel::ui::TDBGrid3D& Grade);
