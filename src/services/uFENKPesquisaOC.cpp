// The purchase-order search: its statements (types 8 and 20) and the
// colouring of its rows.
#include "db/param.h"
#include "services/texttrim.h"
#include "services/uFENK.h"
#include "services/uInstrucaoSQL.h"
#include "services/uOpcoesPesquisaOC.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/format.h"
#include "ui/colors.h"

#include <QAction>
#include <QCheckBox>

using kovrel::ui::TDBGrid3D;

namespace {

// Columns of the order itself, with what is joined to it.
const char* const kColunasOC[] = {
    "OC.CodOC",
    "OC.CodEmpresa",
    "OC.CodTransportadora",
    "Transp.Fantasia AS Transportadora",
    "OC.CodUsuarioSolicitante",
    "Solicitante.UserName AS Solicitante",
    "OC.CodFornecedor",
    "Fornec.Fantasia AS Fornecedor",
    "OC.CodCondPgto",
    "CondPgto.Descricao AS CondPgto",
    "OC.Data",
    "OC.PrazoFinanceiro",
    "OC.PrazoFinanceiro AS PrazoReal",
    "OC.PrazoDesejado",
    "OC.ControleEncaminhamento",
    "OC.DataEncaminhamento",
    "OC.DataAutorizacao",
    "OC.DataCompra",
    "OC.DataEntregaCotacoes",
    "OC.CodUsuarioComprador",
    "Comprador.UserName AS Comprador",
    "OC.CodUsuarioAutorizador",
    "Autorizador.UserName AS Autorizador",
    "OC.Reserva1",
    "OC.Reserva2",
    "OC.Reserva3",
    "CCContas.CodUsado AS CCContas",
    "CCProjetos.CodUsado AS CCProjetos",
    "OC.Total",
};

// The orders of the company in the period; users, carrier, payment
// condition and both cost centres are optional: an order may have no
// account, and an apportioned one names no project centre (999999).
TInstrucaoSQL ordens() {
    TInstrucaoSQL s;
    // Every column of kColunasOC goes in, in order. SQLPesquisaOC builds its GROUP BY from exactly
    // this list, so a column added to the array is grouped with no further change.
    for (const char* c : kColunasOC)
        s.colunas << QString::fromLatin1(c);
    s.tabelas = QStringList{"OC",
                            "Pessoa Fornec",
                            "Pessoa Transp",
                            "Usuario Solicitante",
                            "Usuario Comprador",
                            "Usuario Autorizador",
                            "CondPgto",
                            "CCContas",
                            "CCProjetos"};
    // The caller must bind the three :x parameters. The supplier join is the only inner join here,
    // so an order whose supplier has no Pessoa row is not listed. The cost centres match on
    // company as well as code.
    s.condicoes = QStringList{"OC.Data BETWEEN :xLimInf AND :xLimSup",
                              "OC.CodEmpresa = :xCodEmpresa",
                              "Fornec.CodPessoa = OC.CodFornecedor",
                              "Transp.CodPessoa(+) = OC.CodTransportadora",
                              "Solicitante.CodUsuario(+) = OC.CodUsuarioSolicitante",
                              "Comprador.CodUsuario(+) = OC.CodUsuarioComprador",
                              "Autorizador.CodUsuario(+) = OC.CodUsuarioAutorizador",
                              "CondPgto.CodCondPgto(+) = OC.CodCondPgto",
                              "CCContas.CodEmpresa(+) = OC.CodEmpresa",
                              "CCContas.CodCCContas(+) = OC.CodCCContas",
                              "CCProjetos.CodEmpresa(+) = OC.CodEmpresa",
                              "CCProjetos.CodCCProjetos(+) = OC.CodCCProjetos"};
    return s;
}

// The expression of a column, without its alias (for GROUP BY).
QString expressao(const QString& coluna) {
    // Only an upper-case " AS " is recognised. Example: "Transp.Fantasia AS Transportadora" gives
    // "Transp.Fantasia", and "OC.CodOC" comes back unchanged.
    const qsizetype as = coluna.indexOf(QLatin1String(" AS "));
    return as < 0 ? coluna : coluna.left(as);
}

void defineValor(kovrel::db::Params& valores, const QString& nome, int valor) {
    // A parameter that already has this name is reused, so a second call overwrites its value
    // instead of adding another parameter.
    kovrel::db::Param* p = valores.findParam(nome);
    if (!p)
        p = &valores.add(nome);
    p->setAsInteger(valor);
}

bool coresOC() {
    // This is off when the options form has not been made, so the grid then stays plain.
    return fOpcoesPesquisaOC && fOpcoesPesquisaOC->cbCoresOC->isChecked();
}

} // namespace

QString TfFENK::SQLPesquisaOCSemSomas() const {
    // This is the base statement without GROUP BY or the item join: one row per order of the
    // company in the period, with no sums, status or currency.
    return ordens().Texto();
}

void TfFENK::DesenhoGradeOC(bool Cores) {
    if (Cores) {
        // Coloured mode paints each cell through DesenhaCelulaOC. It drops RowSelect and
        // AlwaysShowSelection and adds the indicator column.
        dbgPesquisa->setCellPaintHook([this](TDBGrid3D::CellPaint& c) { DesenhaCelulaOC(c); });
        dbgPesquisa->setOptions(TDBGrid3D::Titles | TDBGrid3D::Indicator | TDBGrid3D::ColumnResize |
                                TDBGrid3D::Tabs | TDBGrid3D::CancelOnExit);
    } else {
        dbgPesquisa->setCellPaintHook({});
        dbgPesquisa->setOptions(TDBGrid3D::Titles | TDBGrid3D::ColumnResize | TDBGrid3D::Tabs |
                                TDBGrid3D::RowSelect | TDBGrid3D::AlwaysShowSelection |
                                TDBGrid3D::CancelOnExit);
    }
}

QString TfFENK::SQLPesquisaOC(kovrel::db::Params* Valores) {
    // Search tag 1 first asks for an order code. A blank answer falls through to the full search
    // below.
    if (TagPesquisa == 1) {
        const QString pai = FormularioAtivo();
        QString resposta = Pergunta(75, pai, QStringLiteral(" Digite o código da OC:"), {});
        int codigo = 0;
        // Asked again until it is a number or left blank (cancelled).
        while (!delphiTrim(resposta).isEmpty() && !kovrel::text::tryStrToInt(resposta, codigo)) {
            Mensagem(pai, QStringLiteral("Este campo deve conter apenas dígitos."),
                     kovrel::ui::MsgDlgType::Error, QStringLiteral("Erro"), 19);
            resposta = Pergunta(75, pai, QStringLiteral("Digite o código da OC:"), {});
        }
        if (!delphiTrim(resposta).isEmpty()) {
            // Without a parameter list the code is still checked but not bound, and :xCodOC in the
            // returned statement is left unbound.
            if (Valores)
                defineValor(*Valores, QStringLiteral("xCodOC"), codigo);
            DesenhoGradeOC(false);
            // This statement selects only two columns, so DesenhaCelulaOC finds no
            // ControleEncaminhamento and paints the defaults. It still needs the period and
            // company parameters.
            return QStringLiteral("SELECT OC.CodOC, OC.codEmpresa FROM OC WHERE OC.CodOC = :xCodOC "
                                  "AND OC.Data BETWEEN :xLimInf AND :xLimSup "
                                  "AND OC.CodEmpresa = :xCodEmpresa");
        }
    }
    DesenhoGradeOC(coresOC());

    TInstrucaoSQL s = ordens();
    // GROUP BY is taken from the order columns before the sums and extra columns are appended. It
    // therefore holds every non-aggregate column, with the aliases stripped.
    for (const QString& c : s.colunas)
        s.agrupamento << expressao(c);
    s.colunas << QStringLiteral("Moedas.Simbolo") << QStringLiteral("StatusOC.Descricao AS Status");
    s.agrupamento << QStringLiteral("Moedas.Simbolo") << QStringLiteral("StatusOC.Descricao");
    // These are the per-order sums of the item quantities. DesenhaCelulaOC compares QTDADE with
    // QTDADERECEBIDA to tell whether an order is open.
    s.colunas << QStringLiteral("sum(ItensOrdemCompra2.Qtdade) AS Qtdade")
              << QStringLiteral("sum(ItensOrdemCompra2.QtdadeRecebida) AS QtdadeRecebida")
              << QStringLiteral("sum(ItensOrdemCompra2.QtdadeFaturada) AS QtdadeFaturada");
    s.tabelas << QStringLiteral("ItensOrdemCompra2") << QStringLiteral("Moedas")
              << QStringLiteral("StatusOC");
    // Items and currency are inner joins, so an order with no items or with an unknown currency is
    // left out. Status is optional.
    s.condicoes << QStringLiteral("ItensOrdemCompra2.CodEmpresa = OC.CodEmpresa")
                << QStringLiteral("ItensOrdemCompra2.CodOC = OC.CodOC")
                << QStringLiteral("Moedas.CodMoeda = OC.CodMoeda")
                << QStringLiteral("StatusOC.CodStatus(+) = OC.CodStatus");
    // With only open items, the sums cover just the items with status 'A', and an order that has
    // none of them disappears.
    if (mnuSomenteOCsAbertas->isChecked())
        s.condicoes << QStringLiteral("ItensOrdemCompra2.Status = 'A'");
    return s.Texto();
}

void TfFENK::DesenhaCelulaOC(TDBGrid3D::CellPaint& Celula) {
    const auto pinta = [&Celula](qint64 fundo, qint64 texto) {
        Celula.background = kovrel::ui::colorFromNumber(fundo);
        Celula.textColor = kovrel::ui::colorFromNumber(texto);
    };
    constexpr qint64 clWindow = 0xFF000005;
    constexpr qint64 clWindowText = 0xFF000008;
    constexpr qint64 clWhite = 0xFFFFFF;
    constexpr qint64 clBlack = 0x000000;

    const TDBGrid3D::RowView* linha = Celula.data;
    // No row, an empty dataset, or a statement without ControleEncaminhamento (the code-only
    // search) gets the window colours.
    if (!linha || linha->datasetEmpty() ||
        !linha->hasField(QStringLiteral("ControleEncaminhamento"))) {
        pinta(clWindow, clWindowText);
        return;
    }
    // Example: Qtdade 10 with QtdadeRecebida 4 is open, while 10 with 10 is not, whatever was
    // invoiced.
    const bool aberta = linha->value(QStringLiteral("QTDADE")).toDouble() !=
                        linha->value(QStringLiteral("QTDADERECEBIDA")).toDouble();
    const bool encaminhada = !linha->text(QStringLiteral("ControleEncaminhamento")).isEmpty();
    const bool comprada = !linha->text(QStringLiteral("DataCompra")).isEmpty();
    // An order without a financial deadline is not overdue.
    const QVariant prazo = linha->value(QStringLiteral("PrazoFinanceiro"));
    // Only the date part counts, so a deadline of today is not yet overdue.
    const bool vencida = !prazo.isNull() && prazo.toDateTime().date() < QDate::currentDate();

    // The first match wins. An open order not yet forwarded is olive even when overdue, and an
    // overdue forwarded one is yellow even when not bought. Every fully received order keeps the
    // window colours.
    if (!encaminhada && aberta)
        pinta(0x008080, clWhite); // olive
    else if (vencida && aberta)
        pinta(0x00FFFF, clBlack); // yellow
    else if (encaminhada && !comprada && aberta)
        pinta(0x0000FF, clWhite); // red
    else
        pinta(clWindow, clWindowText);
}
