// The designer's entry: the designer road over the query assistant's
// query, and the fixed-style road over a caller's grid and query.
#include "reportdesigner/designer/Relat.h"

#include "datamodules/dmDados.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "query/model/execucao.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "ui/application.h"

#include <QApplication>
#include <QCursor>

namespace {

// The hourglass for the whole call, whatever way it ends.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { Restaura(); }
    void Restaura() {
        if (ativa_)
            QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = true;
};

// The template form is made for one call and goes at its end.
class ModeloDoRelatorio {
public:
    ModeloDoRelatorio() {
        auto& forms = kovrel::ui::Application::instance().forms();
        form_ = forms.find<TfoQR>(QStringLiteral("foQR"));
        if (!form_)
            form_ = kovrel::ui::Application::instance().createForm<TfoQR>();
    }
    ~ModeloDoRelatorio() {
        if (QWidget* f = kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")))
            delete f;
    }
    TfoQR& operator*() const { return *form_; }

private:
    TfoQR* form_;
};

// The caller's parameters: name at an even index, value at the next. A
// pair the query cannot take is skipped.
void DefineParametros(kovrel::db::Query& Consulta, const QStringList& Parametros) {
    for (int i = 0; i < Parametros.size(); i += 2) {
        try {
            if (i + 1 >= Parametros.size())
                throw kovrel::Exception(QStringLiteral("List index out of bounds (%1)").arg(i + 1));
            Consulta.paramByName(Parametros[i]).setAsString(Parametros[i + 1]);
        } catch (const std::exception&) {
        }
    }
}

// A parameter left without a value would run the query on NULL and print
// wrong rows without a word, so the report is not run.
void ExigeParametros(const kovrel::db::Query& Consulta) {
    const kovrel::db::Params& parametros = Consulta.params();
    for (int i = 0; i < parametros.count(); ++i)
        if (!parametros[i].isBound())
            throw kovrel::Exception(
                QStringLiteral("O parâmetro \"%1\" da consulta não recebeu valor.")
                    .arg(parametros[i].name()));
}

} // namespace

void TfoCfgRelat::AssistenteRelatorio(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                                      const QStringList& Configuracao,
                                      const QStringList& Parametros) {
    Ampulheta ampulheta;
    ModeloDoRelatorio modelo;
    kovrel::db::Query& consulta = (*modelo).qConsulta;
    GradeRelatorio = Grade;

    if (DataSet) {
        ConfigRelatorioPronto = Configuracao;
        ParametrosRelatorioPronto = Parametros;
        DataSetRelatorioPronto = DataSet;
        auto* origem = dynamic_cast<kovrel::db::Query*>(DataSet);
        if (!origem)
            throw kovrel::EInvalidOperation(
                QStringLiteral("O relatório de formato fixo precisa de uma consulta."));
        try {
            consulta.close();
            consulta.setConnection(&origem->connection());
            consulta.setSql(origem->sql());
            DefineParametros(consulta, Parametros);
            ExigeParametros(consulta);
            consulta.open();
            if (FiltroAtivo && fFENK)
                consulta.setFilter(
                    [](const kovrel::db::Dataset& d) { return fFENK->FiltroContem(d); });
            else
                consulta.setFilter({});
        } catch (const kovrel::Exception& E) {
            TrataErro(E, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(fFENK));
            return;
        }
        MontagemCancelada = false;
        DesmontagemRelatorio desmonta(*this);
        MontaRelatorioPronto();
        if (!MontagemCancelada)
            (*modelo).QuickRep1.preview();
        return;
    }

    consulta.close();
    consulta.setConnection(&dmDados->qConsulta->connection());
    AbreConsulta(consulta, dmDados->qConsulta->sql());
    ampulheta.Restaura();
    ErroDaExibicao_ = nullptr;
    showModal();
    if (const std::exception_ptr erro = std::exchange(ErroDaExibicao_, nullptr))
        std::rethrow_exception(erro);
}
