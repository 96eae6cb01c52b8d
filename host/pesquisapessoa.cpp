/*
 * Plays the ERP's person-search dialog for the module. A HostPesquisaPessoa registers mostra while
 * it lives. mostra builds a modal form from the request and fills the caller's query with active
 * people whose FANTASIA contains the typed text. It reruns that query on each edit and type
 * change, and reports whether the search was cancelled or "Nenhum" was chosen. The query belongs
 * to the caller and is detached from the grid before mostra returns.
 */
#include "pesquisapessoa.h"

#include "db/query.h"
#include "ui/dbgrid.h"
#include "ui/form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using kovrel::host::PedidoPesquisaPessoa;
using kovrel::host::RespostaPesquisaPessoa;
using kovrel::host::TipoPessoa;

namespace {

// The order must follow TipoPessoa, since the radio buttons are indexed by its values.
const char* const kTipos[] = {"Clientes", "Fornecedores", "Transportadoras", "Vendedores"};

void consulta(kovrel::db::Query& lista, int empresa, bool fornecedores, const QString& texto) {
    // Closed first because the SQL text and its parameters are set anew on every call.
    lista.close();
    // Only the Fornecedores type narrows the list, to people with a FORNECEDOR row for the
    // company; every other type shows all active people.
    lista.setSql(QStringLiteral("select p.CODPESSOA, p.FANTASIA from PESSOA p "
                                "where p.STATUS = 'A' and upper(p.FANTASIA) like :xTexto") +
                 (fornecedores ? QStringLiteral(" and exists (select 1 from FORNECEDOR f where "
                                                "f.CODPESSOA = p.CODPESSOA and "
                                                "f.CODEMPRESA = :xCodEmpresa)")
                               : QString()) +
                 QStringLiteral(" order by p.FANTASIA"));
    // The text is upper-cased and wrapped in %, so "ana" matches a FANTASIA of "Mariana Ltda"
    // through upper(FANTASIA) like '%ANA%'.
    lista.paramByName(QStringLiteral("xTexto"))
        .setAsString(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
    // The company parameter exists only in the supplier form of the SQL, so it is set only then.
    if (fornecedores)
        lista.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
    lista.open();
}

} // namespace

HostPesquisaPessoa::HostPesquisaPessoa() {
    kovrel::host::PesquisaPessoa::instance().registra(&HostPesquisaPessoa::mostra);
}

HostPesquisaPessoa::~HostPesquisaPessoa() {
    kovrel::host::PesquisaPessoa::instance().registra({});
}

RespostaPesquisaPessoa HostPesquisaPessoa::mostra(const PedidoPesquisaPessoa& pedido,
                                                  kovrel::db::Query& lista) {
    kovrel::ui::Form form(QStringLiteral("fPesqPessoa"));
    form.setWindowTitle(pedido.caption.isEmpty() ? QStringLiteral(" FENKWin - Pesquisa de Pessoas")
                                                 : pedido.caption);
    auto* layout = new QVBoxLayout(&form);
    auto* titulo =
        new QLabel(pedido.titulo.isEmpty() ? QStringLiteral("Pesquisa de Pessoas") : pedido.titulo);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    layout->addWidget(titulo);
    // Four buttons, one for each kTipos entry and each tiposHabilitados slot.
    QRadioButton* tipos[4];
    auto* linhaTipos = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        tipos[i] = new QRadioButton(QString::fromLatin1(kTipos[i]));
        tipos[i]->setObjectName(QStringLiteral("rb") + QString::fromLatin1(kTipos[i]));
        tipos[i]->setEnabled(pedido.tiposHabilitados[size_t(i)]);
        linhaTipos->addWidget(tipos[i]);
    }
    // Checking it here runs no query, because the handlers are connected only further down.
    tipos[int(pedido.tipoEscolhido)]->setChecked(true);
    layout->addLayout(linhaTipos);
    auto* texto = new QLineEdit;
    texto->setObjectName(QStringLiteral("edPesquisa"));
    layout->addWidget(texto);
    auto* rotulo =
        new QLabel(pedido.rotuloLista.isEmpty() ? QStringLiteral("Pessoas") : pedido.rotuloLista);
    rotulo->setObjectName(QStringLiteral("lbLista"));
    layout->addWidget(rotulo);
    auto* grade = new kovrel::ui::TDBGrid3D;
    grade->setObjectName(QStringLiteral("dbgPessoas"));
    grade->setReadOnly(true);
    layout->addWidget(grade);
    auto* nenhum = new QCheckBox(QStringLiteral("Nenhum"));
    nenhum->setObjectName(QStringLiteral("cbNenhum"));
    nenhum->setEnabled(pedido.nenhumHabilitado);
    layout->addWidget(nenhum);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form.bindModalResult(botoes->button(QDialogButtonBox::Ok), kovrel::ui::mrOk);
    form.bindModalResult(botoes->button(QDialogButtonBox::Cancel), kovrel::ui::mrCancel);
    form.setCancelButton(botoes->button(QDialogButtonBox::Cancel));
    layout->addWidget(botoes);

    // The Fornecedores button is read on each run. A switch between types toggles two buttons, so
    // it runs the query twice.
    const auto atualiza = [&] {
        consulta(lista, pedido.empresa, tipos[int(TipoPessoa::Fornecedores)]->isChecked(),
                 texto->text().trimmed());
    };
    // The query is opened before the grid receives it, so the grid builds its columns from an open
    // query.
    atualiza();
    grade->setDataset(&lista);
    grade->addFieldColumns();
    form.connectHandler(texto, &QLineEdit::textChanged, atualiza);
    for (QRadioButton* tipo : tipos)
        form.connectHandler(tipo, &QRadioButton::toggled, atualiza);

    RespostaPesquisaPessoa resposta;
    // Any result other than mrCancel counts as not cancelled.
    const bool cancelada = form.showModal() == kovrel::ui::mrCancel;
    // Nenhum is read even on cancel. With it checked, OK on an empty list is not a cancel: nenhum
    // is true and cancelada false.
    resposta.nenhum = nenhum->isChecked();
    // OK on an empty list chooses nobody.
    resposta.cancelada = cancelada || (lista.isEmpty() && !resposta.nenhum);
    // The grid dies with the local form on return while the caller's query lives on, so the link
    // is cut first.
    grade->setDataset(nullptr);
    return resposta;
}
