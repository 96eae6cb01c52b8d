#pragma once

#include "db/dataset.h"
#include "query/support/consultafixture.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/etapasassistente.h"
#include "ui/dbgrid.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

// The query wizard over the assistant's world (ConsultaFixture), with the
// data dictionary the wizard reads: user 2's column lists, descriptions,
// titles and automatic joins. What the wizard hands to the result window
// and asks of the expression builders is recorded.
//
// User 2's columns (CONFIGTABELAS):
//   NOTA: NUMNOTA "Número da Nota", CODCLIENTE (no title), DATA "Data de
//     Emissão", VALOR "Valor Total", a second "Valor" row (a duplicate
//     ignoring case), OBSERVACAO (not for reports: absent from "Colunas"),
//     CODEMPRESA (no permission: absent everywhere), and SITUACAO under
//     the table name "nota" (only the "Colunas" list compares it in upper
//     case);
//   ITEMNOTA: NUMNOTA, ITEM, DESCRICAO; CLIENTE: CODCLIENTE, NOME "Nome do
//     Cliente"; CONTATOSREALIZADOS: CODCLIENTE, DATA, ASSUNTO.
// User 3 has a NOTA column SECRETO of his own.
// Joins: NOTA.CODCLIENTE = CLIENTE.CODCLIENTE; NOTA.CODEMPRESA =
//   ITEMNOTA.CODEMPRESA and NOTA.NUMNOTA = ITEMNOTA.NUMNOTA;
//   CONTATOSREALIZADOS.CODCLIENTE = CLIENTE.CODCLIENTE.
// Descriptions: table NOTA, column NOTA.VALOR.
class AssistenteFixture : public ConsultaFixture {
protected:
    AssistenteFixture();
    ~AssistenteFixture() override;

    // Shows the wizard over a grid whose dataset is named Tabela (the
    // caller's table), as AssistenteConsulta does.
    TfoRel& abre(const QString& Tabela = QStringLiteral("NOTA"));

    // A control of the wizard by its name; fails the test when missing.
    template <class T = QWidget> T* controle(const QString& Nome) {
        T* w = wizard->findChild<T*>(Nome);
        if (!w)
            ADD_FAILURE() << "no control " << Nome.toStdString();
        return w;
    }
    // The user's actions.
    void pagina(int Indice);                                     // a page of tnFichas
    void escolhe(const QString& Lista, const QString& Texto);    // one entry of a list or combo
    void marca(const QString& Lista, const QStringList& Textos); // several of a list
    void clica(const QString& Botao);
    void digita(const QString& Edit, const QString& Texto);
    QStringList itens(const QString& Lista);
    QString selecionado(const QString& Lista);

    // The texts of the message boxes shown since the last call.
    QStringList mensagens();

    struct Resultado {
        QString sql;
        QStringList titulos;
    };
    QList<Resultado> resultados;             // what "Avançar >>" handed over
    QStringList respostasAvancadas;          // what the builders answer, in turn
    QList<TConstrutorAvancado> construtores; // which builder was asked

    kovrel::db::MemoryDataset dados;
    kovrel::ui::TDBGrid3D grade;
    std::unique_ptr<TfoRel> wizard;

private:
    QTemporaryDir pastaLog_; // errors handled go to a log of the test's own
    TVisualizaConsulta visualizaAnterior_;
    TFuncaoAvancada funcaoAnterior_;
    int mensagensVistas_ = 0;
};
