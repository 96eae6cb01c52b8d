// From the kept values to the report: the page header's texts and sizes,
// the statements' parameters, and the five report queries opened.
#include "entry/uQR.h"

#include "entry/valores.h"
#include "host/hosttext.h"
#include "text/format.h"

namespace {

// Moves the kept report values into the form before printing: preparaCabecalho fills the page
// header, preparaConsultas sets the statements' parameters, and PreparaRelatorio then opens five
// of the queries, so each runs with the values set just before it. The header is laid out from the
// logo: the company name and title start 22 units right of its width, and a logo taller than 49
// makes the header band its height plus 10 (a 60-high logo gives a 70-high band).
void preparaCabecalho(TfQuickReport& r) {
    const TValoresRelatorio& v = ValoresRelatorio;
    r.qrlRazaoSocial->setText(v.NomeEmpresa);
    r.qrlUsuario->setText(QStringLiteral("Usuário: ") +
                          kovrel::host::readHostText(v.Usuario->UserName));
    r.qrimageLogo->setWidth(v.Empresa->LarguraLogo);
    r.qrimageLogo->setHeight(v.Empresa->AlturaLogo);
    if (r.qrimageLogo->height() > 49)
        r.qrbandPageHeader->setHeight(r.qrimageLogo->height() + 10);
    r.qrlRazaoSocial->setLeft(r.qrimageLogo->width() + 22);
    r.qrlTitulo->setLeft(r.qrimageLogo->width() + 22);
    r.qrlTextoCab->setText(QString());
    r.qrlLimInf->setText(TValoresRelatorio::TextoData(v.LimInf));
    r.qrlLimSup->setText(TValoresRelatorio::TextoData(v.LimSup));
    r.qrlTitulo->setText(QStringLiteral("Relatório Gerencial"));
}

// The company goes in as text where the statements compare it with like ("%" for all companies,
// else the code), and as an integer for qEmpresas and qTodasContasCorrentes.
void preparaConsultas(TfQuickReport& r) {
    const TValoresRelatorio& v = ValoresRelatorio;
    const QString empresa = v.CodEmpresaTexto();
    for (kovrel::db::Query* q : {&r.qReceitas, &r.qDespesas, &r.qContasCorrentes})
        q->paramByName(QStringLiteral("xCodEmpresa")).setAsString(empresa);

    r.qReceitas.paramByName(QStringLiteral("xNivelMinRec")).setAsInteger(v.NivelMinRec);
    r.qReceitas.paramByName(QStringLiteral("xNivelMaxRec")).setAsInteger(v.NivelMaxRec);
    // The trailing % makes the tree a prefix: "3" matches every code starting with 3, and an empty
    // tree becomes "%" and matches all.
    r.qReceitas.paramByName(QStringLiteral("xArvoreReceitas")).setAsString(v.ArvoreReceitas + u'%');
    r.qDespesas.paramByName(QStringLiteral("xNivelMinDesp")).setAsInteger(v.NivelMinDesp);
    r.qDespesas.paramByName(QStringLiteral("xNivelMaxDesp")).setAsInteger(v.NivelMaxDesp);
    r.qDespesas.paramByName(QStringLiteral("xArvoreDespesas")).setAsString(v.ArvoreDespesas + u'%');

    // The period ends with its last day, whatever the hour of a movement.
    for (kovrel::db::Query* q : {&r.qContasCorrentes, &r.qTodasContasCorrentes}) {
        q->paramByName(QStringLiteral("xLimInf")).setAsDateTime(v.InicioDoPeriodo());
        q->paramByName(QStringLiteral("xLimSup")).setAsDateTime(v.FimDoPeriodo());
    }
    r.qEmpresas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(v.CodEmpresa);
    r.qTodasContasCorrentes.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(v.CodEmpresa);
}

} // namespace

void TfQuickReport::PreparaRelatorio() {
    preparaCabecalho(*this);
    preparaConsultas(*this);
    for (kovrel::db::Query* q :
         {&qReceitas, &qDespesas, &qContasCorrentes, &qEmpresas, &qTodasContasCorrentes})
        q->open();
}
