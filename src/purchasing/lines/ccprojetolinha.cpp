/*
 * Holds the project cost centre of a line dialog. A code typed into the edit is resolved by the
 * V_ACHA_CCPROJETO procedure when the edit loses focus, and a code picked with the button comes
 * from the picker. The result goes into tag_, and verificado_ records which text that tag belongs
 * to. Pendente compares the edit's text with verificado_, so focus-out and OK check only text that
 * changed since the last resolution. Warnings go through Mensagem under the form's name.
 */
#include "purchasing/lines/ccprojetolinha.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "purchasing/lines/comumlinha.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "ui/form.h"
#include "ui/slotguard.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

TCCProjetoLinha::TCCProjetoLinha(kovrel::ui::Form& form, QLineEdit* edit, QToolButton* botao)
    : QObject(&form), form_(form), edit_(edit) {
    // The filter lets focus-out of the edit be seen without subclassing it.
    edit_->installEventFilter(this);
    form_.connectHandler(botao, &QToolButton::clicked, [this] { btCCProjetoClick(); });
}

void TCCProjetoLinha::Limpa() {
    edit_->clear();
    // Clearing verificado_ as well leaves both texts empty, so Pendente is false after a clear.
    verificado_.clear();
    tag_ = 0;
}

bool TCCProjetoLinha::Pendente() const {
    return edit_->text() != verificado_;
}

void TCCProjetoLinha::btCCProjetoClick() {
    TfSelecionaCentroCustos& seletor = fSelecionaCentroCustos();
    seletor.RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
    seletor.showModal();
    if (seletor.Nenhum()) {
        Limpa();
    } else if (seletor.RetornaCodigo() != u"*") {
        tag_ = seletor.RetornaCodigo().toInt();
        edit_->setText(seletor.RetornaCodigoUsado());
        // Recording the text stops the next focus-out from sending the picked code through the
        // procedure again.
        verificado_ = edit_->text();
    }
}

void TCCProjetoLinha::edCCProjetoExit() {
    const QString texto = edit_->text();
    // Set before the procedure runs, so the message boxes below, which take the focus, find
    // nothing pending. It is also why leaving the edit again without editing does not repeat a
    // warning.
    verificado_ = texto;
    if (texto.isEmpty()) {
        tag_ = 0;
        return;
    }
    const auto sp = kovrel::purchasing::procedimentoERP("V_ACHA_CCPROJETO");
    sp->paramByName(QStringLiteral("xCodUsado")).setAsString(texto);
    sp->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    sp->execProc();
    const qint64 codigo = sp->paramByName(QStringLiteral("xCodCCProjetos")).asInteger();
    // Focus and the selection are put back so the code can be corrected; the tag stays -1 until
    // then.
    if (codigo == -1) {
        tag_ = -1;
        Aviso(1, QStringLiteral("Este centro de custos não está cadastrado!"));
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    if (sp->paramByName(QStringLiteral("xResultado")).asInteger() == 1)
        Aviso(2, QStringLiteral("Existe mais de um centro de custo com este código/descrição."
                                "<enter>O centro de custo selecionado foi o primeiro cadastrado."));
    // This is checked after the duplicate warning, so both messages can appear; Limpa then leaves
    // the edit empty and the tag 0.
    if (sp->paramByName(QStringLiteral("xSelecionavel")).asInteger() == -1) {
        Aviso(3, QStringLiteral("Não é possível selecionar uma conta sintética ou conta raiz."));
        Limpa();
        return;
    }
    tag_ = int(codigo);
}

bool TCCProjetoLinha::eventFilter(QObject* objeto, QEvent* evento) {
    // A message box taking the focus must not check the same text again.
    if (objeto == edit_ && evento->type() == QEvent::FocusOut && Pendente())
        kovrel::ui::guard(&form_, [this] { edCCProjetoExit(); });
    return QObject::eventFilter(objeto, evento);
}

void TCCProjetoLinha::Aviso(int numero, const QString& texto) {
    Mensagem(form_.objectName(), texto, kovrel::ui::MsgDlgType::Warning, QStringLiteral("FenkWin"),
             numero);
}
