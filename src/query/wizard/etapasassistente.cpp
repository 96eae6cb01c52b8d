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

} // namespace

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
    AvisaEtapaIndisponivel(QStringLiteral("O assistente de expressões"));
    return {};
}

void AvisaEtapaIndisponivel(const QString& Etapa) {
    MensagemParam(QStringLiteral("foRel"),
                  QStringLiteral("@@1") + Etapa +
                      QStringLiteral("1@@ ainda não está disponível nesta versão."),
                  kovrel::ui::MsgDlgType::Information, QStringLiteral("FENKWin"), 45);
}
