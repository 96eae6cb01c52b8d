/*
 * Holds the entries the wizard hands over to, each in a function-local static std::function. There
 * is one slot per kind for the whole program, built on first use. Each Define call swaps a new
 * entry in and returns the old one, so a caller can put the old one back later. The callers below
 * invoke the slot when it is non-empty and otherwise show the notice of an unavailable step;
 * CriaFormsRelatorio alone just does nothing.
 */
#include "query/wizard/etapasassistente.h"

#include "services/uTradutor.h"

namespace {

TVisualizaConsulta& visualizaInstalada() {
    static TVisualizaConsulta f;
    return f;
}

TFuncaoAvancada& funcaoInstalada() {
    static TFuncaoAvancada f;
    return f;
}

TCriaFormsRelatorio& criaInstalada() {
    static TCriaFormsRelatorio f;
    return f;
}

TAssistenteRelatorio& relatorioInstalado() {
    static TAssistenteRelatorio f;
    return f;
}

} // namespace

TCriaFormsRelatorio DefineCriaFormsRelatorio(TCriaFormsRelatorio Cria) {
    // std::exchange stores Cria and gives back the previous entry. Passing an empty function
    // empties the slot again.
    return std::exchange(criaInstalada(), std::move(Cria));
}

TAssistenteRelatorio DefineAssistenteRelatorio(TAssistenteRelatorio Assistente) {
    return std::exchange(relatorioInstalado(), std::move(Assistente));
}

void CriaFormsRelatorio() {
    // With no designer installed, no report form is created.
    if (const TCriaFormsRelatorio& f = criaInstalada())
        f();
}

void MostraAssistenteRelatorio(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                               const QStringList& Configuracao, const QStringList& Parametros) {
    if (const TAssistenteRelatorio& f = relatorioInstalado())
        f(Grade, DataSet, Configuracao, Parametros);
    else
        AvisaEtapaIndisponivel(QStringLiteral("O Assistente de Relatórios"));
}

TVisualizaConsulta DefineVisualizaConsulta(TVisualizaConsulta Visualiza) {
    return std::exchange(visualizaInstalada(), std::move(Visualiza));
}

TFuncaoAvancada DefineFuncaoAvancada(TFuncaoAvancada Funcao) {
    return std::exchange(funcaoInstalada(), std::move(Funcao));
}

void MostraResultadoConsulta(const QString& Sql, const QStringList& Titulos) {
    if (const TVisualizaConsulta& f = visualizaInstalada())
        f(Sql, Titulos);
    else
        AvisaEtapaIndisponivel(QStringLiteral("A janela de resultado da consulta"));
}

QString ConstroiExpressao(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade) {
    if (const TFuncaoAvancada& f = funcaoInstalada())
        return f(Construtor, Grade);
    // The caller gets an empty text, the same result as a cancelled builder.
    AvisaEtapaIndisponivel(QStringLiteral("O assistente de expressões"));
    return {};
}

void AvisaEtapaIndisponivel(const QString& Etapa) {
    // The step's name goes between the @@1 and 1@@ markers, ahead of the fixed sentence, and the
    // result is shown as the wizard's message 45.
    MensagemParam(QStringLiteral("foRel"),
                  QStringLiteral("@@1") + Etapa +
                      QStringLiteral("1@@ ainda não está disponível nesta versão."),
                  kovrel::ui::MsgDlgType::Information, QStringLiteral("FENKWin"), 45);
}
