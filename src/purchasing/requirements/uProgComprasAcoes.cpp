// The list's actions on its rows: delete, change, release, undo an
// attendance, split, a new request, the total of an item and the prints.
#include "purchasing/requirements/uProgCompras.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/configsistema.h"
#include "host/hosttext.h"
#include "purchasing/requirements/ligacoes.h"
#include "purchasing/requirements/progcomprasinterno.h"
#include "purchasing/requirements/transacaolista.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QLabel>

using kovrel::db::Query;
using kovrel::ui::TDBGrid3D;
using namespace progcompras::interno;

// "&Excluir": every marked row, after an explicit "Sim".
void TfProgCompras::spExcluirClick() {
    // Any kovrel::Exception raised by the checks, dialogs or procedures below ends up in
    // TrataFalha, here with SemAviso set to true.
    try {
        // The empty-list warning comes before the write-level check, so even a read-only user sees
        // it on an empty list.
        if (ListaVazia()) {
            Aviso(1, QStringLiteral("Não existem registros para serem excluídos."));
            return;
        }
        // Deleting needs level 2 on the list's own menu entry, the same level the other changing
        // actions ask for.
        ExigeEscrita(kItemMenuProgramacao, 2);
        if (Confirma(kNome, kTitulo,
                     QStringLiteral("Confirma a exclusão dos registros selecionados ?"),
                     16) != kovrel::ui::mrYes)
            return;
        int excluiFaltantes = 0;
        // Only the current row's ORIGEM decides whether the second question is asked, and its
        // answer applies to every marked row. With ESTOQUE, Sim gives 1 and Não gives 0. Any other
        // answer leaves before anything is deleted.
        if (Texto(*ProgramacaoDeCompras, "ORIGEM") == u"ESTOQUE") {
            const int r = Confirma(
                kNome, kTitulo,
                QStringLiteral("Deseja excluir também os registros faltantes destes materiais?"),
                17);
            if (r == kovrel::ui::mrYes)
                excluiFaltantes = 1;
            else if (r != kovrel::ui::mrNo)
                return;
        }
        // All procedure calls for the marked rows run inside one TransacaoLista. Confirma is
        // reached only after the whole loop finishes, so an exception in any row skips it.
        TransacaoLista t;
        // The lambda reads the fields of whichever row ParaCadaMarcada has made current, so each
        // call deletes that row.
        ParaCadaMarcada([&] {
            auto sp = Procedimento("C_ELIMINA_PROGCOMPRAS");
            sp->paramByName(QStringLiteral("XCODPROG"))
                .setAsInteger(Inteiro(*ProgramacaoDeCompras, "CODPROG"));
            sp->paramByName(QStringLiteral("XORIGEM"))
                .setAsString(Texto(*ProgramacaoDeCompras, "ORIGEM"));
            sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
            sp->paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(1);
            sp->paramByName(QStringLiteral("XEXCLUIFALTANTES")).setAsInteger(excluiFaltantes);
            sp->execProc();
        });
        t.Confirma();
        // The marks are cleared and the list is reopened without returning to the old row, since
        // that row has just been deleted.
        dbgProgCompras->clearMarks();
        Reabre(false);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::Alterar1Click() {
    try {
        ExigeEscrita(kItemMenuProgramacao, 2);
        // The dialog gets the list and the number of marked rows. The list is reopened on the same
        // row only when the dialog returns true.
        if (progcompras::DialogoAlteracao(*ProgramacaoDeCompras, Marcadas()))
            Reabre(true);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

// "Li&berar Compra": every marked row not released yet is released today.
void TfProgCompras::miLiberarCompraClick() {
    try {
        if (ListaVazia()) {
            Aviso(5, QStringLiteral("Não existem registros para serem liberados."));
            return;
        }
        ExigeEscrita(kItemMenuProgramacao, 2);
        // Rows whose LIBERADO is not "Não" are skipped. Only the value "Sim" sets jaLiberada, so a
        // row with any other value is skipped without a message.
        bool jaLiberada = false;
        TransacaoLista t;
        ParaCadaMarcada([&] {
            Query& q = *ProgramacaoDeCompras;
            if (Texto(q, "LIBERADO") != u"Não") {
                jaLiberada = jaLiberada || Texto(q, "LIBERADO") == u"Sim";
                return;
            }
            // The quantity, order date and note go back as the list read
            // them: a row another session changed since is refused.
            ConfereLinhaLida(q, {QStringLiteral("QTDADE"), QStringLiteral("DATAGERACAOOC"),
                                 QStringLiteral("OBS"), QStringLiteral("LIBERADO")});
            // Every parameter repeats the row's current value except the release date and
            // LIBERADO, which becomes "Sim".
            auto sp = Procedimento("C_ALTERA_PROGCOMPRAS");
            sp->paramByName(QStringLiteral("XCODPROG")).setAsInteger(Inteiro(q, "CODPROG"));
            sp->paramByName(QStringLiteral("XORIGEM")).setAsString(Texto(q, "ORIGEM"));
            sp->paramByName(QStringLiteral("XQTDADE")).setAsFloat(Numero(q, "QTDADE"));
            const kovrel::db::Field* geracao = q.fieldByName(QStringLiteral("DATAGERACAOOC"));
            // A null order date is sent as a cleared parameter rather than as a date.
            if (geracao->isNull())
                sp->paramByName(QStringLiteral("XDATAGERACAOOC")).clear();
            else
                sp->paramByName(QStringLiteral("XDATAGERACAOOC"))
                    .setAsDateTime(geracao->asDateTime());
            // The release date is today at the start of the day.
            sp->paramByName(QStringLiteral("XDATALIBERACAO"))
                .setAsDateTime(QDate::currentDate().startOfDay());
            sp->paramByName(QStringLiteral("XLIBERADO")).setAsString(QStringLiteral("Sim"));
            sp->paramByName(QStringLiteral("XOBS")).setAsString(Texto(q, "OBS"));
            sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
            sp->execProc();
        });
        // The notice uses the singular text for exactly one marked row and the plural text
        // otherwise. It is shown before the transaction is confirmed.
        if (jaLiberada) {
            if (Marcadas() == 1)
                Informa(6, QStringLiteral("O registro selecionado já estava liberado."));
            else
                Informa(7, QStringLiteral(
                               "Algum(ns) registro(s) selecionado(s) já estava(m) liberado(s)."));
        }
        t.Confirma();
        Reabre(true);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

// "&Desmarca Atendido Por": the current row is no longer attended.
void TfProgCompras::N3Click() {
    // Unlike the other actions, this one acts only on the current row, not on the marked rows.
    try {
        ExigeEscrita(kItemMenuProgramacao, 2);
        if (Confirma(kNome, kTitulo,
                     QStringLiteral("Confirma a operação de desfazer o atendimento?"),
                     18) != kovrel::ui::mrYes)
            return;
        Query& q = *ProgramacaoDeCompras;
        TransacaoLista t;
        auto sp = Procedimento("spAtualizaProgramacaoCompras");
        sp->paramByName(QStringLiteral("XCODPROG")).setAsInteger(Inteiro(q, "CODPROG"));
        sp->paramByName(QStringLiteral("XORIGEM")).setAsString(Texto(q, "ORIGEM"));
        // An attending reference of 0 is sent, which the confirmation text describes as undoing
        // the attendance.
        sp->paramByName(QStringLiteral("XATENDIDOPOR")).setAsInteger(0);
        sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
        sp->paramByName(QStringLiteral("XTIPOLOGATIVIDADES")).setAsInteger(1);
        sp->execProc();
        t.Confirma();
        Reabre(true);
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::Totalizar1Click() {
    // Totalling writes nothing, so no write level is checked.
    try {
        Query& q = *ProgramacaoDeCompras;
        auto sp = Procedimento("C_TOTALIZAR_ITEM_PROGCOMPRAS");
        sp->paramByName(QStringLiteral("XCODIGO")).setAsString(Texto(q, "CODIGO"));
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaLogada->CodEmpresa);
        sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(Inteiro(q, "CODFAMILIA"));
        sp->paramByName(QStringLiteral("XORIGEM")).setAsString(Texto(q, "ORIGEM"));
        // The item's total follows the "somente não atendidas" check box, sent as "S" or "N".
        sp->paramByName(QStringLiteral("XNAOATENDIDA"))
            .setAsString(ckSomenteNaoAtendidas->isChecked() ? QStringLiteral("S")
                                                            : QStringLiteral("N"));
        sp->execProc();
        // The total comes back in the procedure's XTOTAL output and is shown after the item's code
        // and description.
        Informa(3,
                QStringLiteral("Total programado para ") + Texto(q, "CODIGO") +
                    QStringLiteral(" - ") + Texto(q, "DESCRICAO") + QStringLiteral(":\n\n") +
                    kovrel::text::floatToStr(sp->paramByName(QStringLiteral("XTOTAL")).asFloat()));
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::miDesmembrarProgramacaClick() {
    try {
        ExigeEscrita(kItemMenuProgramacao, 2);
        // The method returns silently when the list is empty or nothing is marked. The dialog then
        // receives only the current row's values.
        if (ListaVazia() || Marcadas() == 0)
            return;
        const Query& q = *ProgramacaoDeCompras;
        if (progcompras::DialogoDesmembramento(Inteiro(q, "CODPROG"), Texto(q, "ORIGEM"),
                                               Texto(q, "CODIGO"), Texto(q, "DESCRICAO"),
                                               Numero(q, "QTDADE"))) {
            // After a split the marks are cleared and the list is reopened without returning to
            // the row, because the split changes the row set.
            dbgProgCompras->clearMarks();
            Reabre(false);
        }
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::sbNovoClick() {
    try {
        // A new request is checked against the purchase-request menu entry, not the list's. When
        // the dialog succeeds, the same handler as the code radio button is run again.
        ExigeEscrita(kItemMenuSolicitacao, 2);
        if (progcompras::DialogoSolicitacao())
            rbCodigoClick();
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

void TfProgCompras::sb_fecharClick() {
    close();
}

void TfProgCompras::AssistentedeConsultas1Click() {
    // The wizard works on the grid alone, with no query and empty arguments.
    AssistenteConsulta(dbgProgCompras, nullptr, {}, {}, {}, {});
}

void TfProgCompras::Imprimir1Click() {
    if (ListaVazia()) {
        Aviso(4, QStringLiteral("Não existem registros para serem impressos."));
        return;
    }
    // The report parameters alternate name and value. With the date filter off, the fixed outer
    // bounds are sent instead of the date edits' dates formatted by DataOracle.
    const bool filtra = ckUsarFiltroData->isChecked();
    const QStringList parametros{
        QStringLiteral("xCodEmpresa"),
        QString::number(EmpresaLogada->CodEmpresa),
        QStringLiteral("xLimInf"),
        filtra ? DataOracle(deLimInf->date()) : QStringLiteral("01-jan-1899"),
        QStringLiteral("xLimSup"),
        filtra ? DataOracle(deLimSup->date()) : QStringLiteral("30-dec-2099")};
    QStringList formatadas;
    // One "0" entry is added for each grid column, so the list matches the grid's column count.
    for (int i = 0; i < dbgProgCompras->columnCount(); ++i)
        formatadas << QStringLiteral("0");
    // Printing passes the list query, a translated title and the parameters built above to the
    // wizard.
    AssistenteConsulta(dbgProgCompras, ProgramacaoDeCompras,
                       {TraduzMensagem(kNome, QStringLiteral("Programação de Compras"), 21),
                        QString(), QStringLiteral("1")},
                       parametros, formatadas, QString());
}
