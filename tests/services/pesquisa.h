#pragma once

#include "ambienteerp.h"
#include "services/rlPesquisa.h"
#include "ui/form.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

// A customer lookup on a form, over CADCLIENTE of a small ERP database:
//   1 Ferragens Tupi   Campinas SP 1500,5
//   2 Padaria D'Ávila  Santos   SP  200
//   3 Tupi Madeiras    Curitiba PR  200
//   4 Oficina 200      Campinas SP   75
// The display text is "NOME - CIDADE". Modal forms go to scripted dialogs.
class PesquisaClientes : public EstadoERP {
protected:
    PesquisaClientes() : form(QStringLiteral("fCliente")) {
        db.rows(QStringLiteral("CADCLIENTE"),
                {QStringLiteral("CODCLIENTE"), QStringLiteral("NOME"), QStringLiteral("CIDADE"),
                 QStringLiteral("ESTADO"), QStringLiteral("LIMITECREDITO")},
                {{1, "Ferragens Tupi", "Campinas", "SP", 1500.5},
                 {2, "Padaria D'Ávila", "Santos", "SP", 200},
                 {3, "Tupi Madeiras", "Curitiba", "PR", 200},
                 {4, "Oficina 200", "Campinas", "SP", 75}});
        pesquisa = new TrlPesquisa(&form);
        pesquisa->setObjectName(QStringLiteral("rlCliente"));
        pesquisa->setRlDatabaseName(QStringLiteral("vedezu"));
        pesquisa->setRlCampoChave(QStringLiteral("CODCLIENTE"));
        pesquisa->setRlTableName(QStringLiteral("CADCLIENTE"));
        pesquisa->setRlCampos({QStringLiteral("NOME|Nome|+"), QStringLiteral("CIDADE|Cidade|+"),
                               QStringLiteral("LIMITECREDITO|Limite")});
        pesquisa->setRlCaption(QStringLiteral("Clientes"));
        pesquisa->setRlShortCut(114); // F3
        pesquisa->Loaded();
    }

    QLineEdit& edit() { return *pesquisa->Edit(); }
    void digita(const QString& texto) { edit().setText(texto); }
    // The focus enters or leaves the control (by Tab).
    void entra() { foco(QEvent::FocusIn); }
    void sai() { foco(QEvent::FocusOut); }
    void foco(QEvent::Type tipo) {
        QFocusEvent evento(tipo, Qt::TabFocusReason);
        QApplication::sendEvent(pesquisa->Edit(), &evento);
    }

    // The keys of the lookup query's rows, in its order.
    QStringList chaves() {
        QStringList lista;
        kovrel::db::Query& q = pesquisa->Consulta();
        for (q.first(); !q.eof(); q.next())
            lista << q.fieldByName(QStringLiteral("CODCLIENTE"))->asString();
        return lista;
    }

    kovrel::ui::ScriptedDialogs dialogos;
    kovrel::ui::Form form;
    TrlPesquisa* pesquisa;
};
