/*
 * Keeps a purchase order's follow-up diary in a scroll box, with one TFollowUpPanel per entry, and
 * writes entries to oc_followup. For a stored order, CarregaFollowUp reads rows through
 * qryFollowUp_ and IncluiFollowUp inserts each entry at once. For a new order, or order 0, entries
 * wait in pendentes_ with the database clock as their time. They stay there until
 * GravaFollowUpsPendentes writes them under the order's number or DescartaFollowUpsPendentes drops
 * them. Each entry's Guid lets a repeated save skip rows that are already stored.
 */
#include "purchasing/editor/followup/diariofollowup.h"

#include "datamodules/dmDados.h"
#include "db/connection.h"
#include "db/query.h"
#include "purchasing/editor/followup/followuppanel.h"
#include "text/format.h"

#include <QScrollArea>
#include <QVBoxLayout>

using kovrel::db::Query;

namespace {

// The text and the identifier are bound, never spliced into the
// statement. DATA is the database's clock, or the time an entry typed on
// a new order was typed.
const char* const kInsere =
    "insert into oc_followup "
    "  (codoc, codempresa, codusuario, cdfollowup, data, descricao) values ("
    "  :codoc, :codempresa, :codusuario, :cdfollowup, %1, :descricao)";

void Grava(kovrel::db::Connection& Conexao, int CodOC, int CodEmpresa, int CodUsuario,
           const QString& Guid, const QString& Descricao, const QDateTime& Data) {
    Query q(&Conexao);
    // With an invalid Data, %1 becomes sysdate and the server stamps the row. With a valid one, %1
    // becomes :data, so that parameter exists, and is bound, only in that case.
    q.setSql(QString::fromLatin1(kInsere).arg(Data.isValid() ? QStringLiteral(":data")
                                                             : QStringLiteral("sysdate")));
    q.paramByName(QStringLiteral("codoc")).setAsInteger(CodOC);
    q.paramByName(QStringLiteral("codempresa")).setAsInteger(CodEmpresa);
    q.paramByName(QStringLiteral("codusuario")).setAsInteger(CodUsuario);
    q.paramByName(QStringLiteral("cdfollowup")).setAsString(Guid);
    q.paramByName(QStringLiteral("descricao")).setAsString(Descricao);
    if (Data.isValid())
        q.paramByName(QStringLiteral("data")).setAsDateTime(Data);
    q.execSQL();
}

// Each pending entry gets its time from here, so its stored DATA is the server's clock when it was
// typed, not the workstation's.
QDateTime RelogioDoBanco(kovrel::db::Connection& Conexao) {
    Query q(&Conexao);
    q.setSql(QStringLiteral("select sysdate from dual"));
    q.open();
    return q.field(0)->asDateTime();
}

bool Gravado(kovrel::db::Connection& Conexao, const QString& Guid) {
    Query q(&Conexao);
    q.setSql(QStringLiteral("select count(*) from oc_followup where cdfollowup = :cdfollowup"));
    q.paramByName(QStringLiteral("cdfollowup")).setAsString(Guid);
    q.open();
    // The count covers any row with that identifier, whatever its order or company.
    return q.field(0)->asInteger() > 0;
}

kovrel::db::Connection& ConexaoERP() {
    return *dmDados->Conexao();
}

} // namespace

QString SQLFollowUp() {
    return QStringLiteral("SELECT   f.DATA, u.username, f.descricao\n"
                          "    FROM oc_followup f, usuario u\n"
                          "   WHERE f.codusuario = u.codusuario AND f.codoc = :codoc\n"
                          "     AND f.codempresa = :codempresa\n"
                          "ORDER BY f.DATA");
}

QString TextoDataFollowUp(const QDateTime& Data) {
    return kovrel::text::formatDateTime(QStringLiteral("DD/MM/YYYY HH:MM"), Data);
}

TDiarioFollowUp::TDiarioFollowUp(QScrollArea& ScrollBox)
    : QObject(&ScrollBox), box_(ScrollBox), qryFollowUp_(dmDados->Conexao()) {
    qryFollowUp_.setSql(SQLFollowUp());
    QWidget* area = box_.widget();
    // A box with no widget gets an empty one. An existing widget is reused as it is.
    if (!area) {
        area = new QWidget;
        box_.setWidget(area);
    }
    // The area follows the viewport's width, which each panel takes as its own width when it is
    // added.
    box_.setWidgetResizable(true);
    layout_ = qobject_cast<QVBoxLayout*>(area->layout());
    // An existing layout is kept only when it is a QVBoxLayout. Any other layout is deleted first,
    // since a widget holds only one layout.
    if (!layout_) {
        delete area->layout();
        layout_ = new QVBoxLayout(area);
    }
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setAlignment(Qt::AlignTop);
}

int TDiarioFollowUp::Paineis() const {
    // Counts direct TFollowUpPanel children of the box's widget, not layout items, so other
    // widgets are left out of the count.
    return static_cast<int>(
        box_.widget()->findChildren<TFollowUpPanel*>(Qt::FindDirectChildrenOnly).size());
}

TFollowUpPanel* TDiarioFollowUp::Painel(int Indice) const {
    auto* item = layout_->itemAt(Indice);
    return item ? qobject_cast<TFollowUpPanel*>(item->widget()) : nullptr;
}

void TDiarioFollowUp::Limpa() {
    // Runs from the last item back, so removing one does not shift the indexes still to visit.
    // Items that are not panels stay.
    for (int i = layout_->count() - 1; i >= 0; --i) {
        if (auto* painel = qobject_cast<TFollowUpPanel*>(layout_->itemAt(i)->widget())) {
            layout_->removeWidget(painel);
            delete painel;
        }
    }
}

TFollowUpPanel* TDiarioFollowUp::AdicionaPainelFollowUp(const QString& Data, const QString& Usuario,
                                                        const QString& Descricao) {
    QWidget* area = box_.widget();
    auto* painel = new TFollowUpPanel(area);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base)); // clWindow
    painel->setPalette(p);
    // As wide as the box shows, so the description wraps at its width.
    painel->resize(box_.viewport()->width(), painel->height());
    layout_->addWidget(painel);
    painel->SetDataFollowUp(Data);
    painel->SetUsuarioFollowUp(Usuario);
    painel->SetDescricaoFollowUp(Descricao);
    return painel;
}

void TDiarioFollowUp::CarregaFollowUp(int CodOC, int CodEmpresa, bool Mostrar, bool OrdemNova) {
    Limpa();
    Query& q = qryFollowUp_;
    // Parameters are bound and the query closed before the Mostrar test, so the query is left
    // closed and bound to this order even when nothing is shown.
    q.paramByName(QStringLiteral("codoc")).setAsInteger(CodOC);
    q.paramByName(QStringLiteral("codempresa")).setAsInteger(CodEmpresa);
    q.close();
    if (!Mostrar)
        return;
    // Nothing is ever stored under order 0.
    if (OrdemNova || CodOC == 0) {
        // Pending entries appear in the order they were typed, each with the database time read in
        // IncluiFollowUp.
        for (const Pendente& p : pendentes_)
            AdicionaPainelFollowUp(TextoDataFollowUp(p.Data), p.NomeUsuario, p.Descricao);
        return;
    }
    q.open();
    for (q.first(); !q.eof(); q.next())
        AdicionaPainelFollowUp(
            TextoDataFollowUp(q.fieldByName(QStringLiteral("DATA"))->asDateTime()),
            q.fieldByName(QStringLiteral("USERNAME"))->asString(),
            q.fieldByName(QStringLiteral("DESCRICAO"))->asString());
}

void TDiarioFollowUp::IncluiFollowUp(bool OrdemNova, int CodOC, int CodEmpresa, int CodUsuario,
                                     const QString& NomeUsuario, const QString& Guid,
                                     const QString& Descricao) {
    kovrel::db::Connection& conexao = ConexaoERP();
    QDateTime quando;
    // The same test as in CarregaFollowUp, so an entry held here is exactly what that method shows
    // for a new order.
    if (OrdemNova || CodOC == 0) {
        quando = RelogioDoBanco(conexao);
        pendentes_.append({quando, CodUsuario, NomeUsuario, Guid, Descricao});
    } else {
        // An invalid date makes the insert use sysdate. The panel below shows the workstation's
        // current time, which can differ from the stored DATA.
        NaTransacao([&] { Grava(conexao, CodOC, CodEmpresa, CodUsuario, Guid, Descricao, {}); });
        quando = QDateTime::currentDateTime();
    }
    AdicionaPainelFollowUp(TextoDataFollowUp(quando), NomeUsuario, Descricao);
}

void TDiarioFollowUp::GravaFollowUpsPendentes(int CodOC, int CodEmpresa) {
    kovrel::db::Connection& conexao = ConexaoERP();
    // Those of an earlier save that was committed are stored already.
    pendentes_.removeIf([&](const Pendente& p) { return Gravado(conexao, p.Guid); });
    // Inserted entries stay in pendentes_. Only a later call that finds them stored, or
    // DescartaFollowUpsPendentes, removes them.
    for (const Pendente& p : pendentes_)
        Grava(conexao, CodOC, CodEmpresa, p.CodUsuario, p.Guid, p.Descricao, p.Data);
}

void TDiarioFollowUp::DescartaFollowUpsPendentes() {
    pendentes_.clear();
}
