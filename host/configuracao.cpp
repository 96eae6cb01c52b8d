/*
 * Loads one company's system settings from CONFIGGERAL into a ConfiguracaoHost. The rows of
 * company 0 and of the company are first gathered into a hash keyed by trimmed, upper-cased name,
 * with the company's rows replacing the defaults. Then the kCampos table maps each setting name to
 * a text or whole-number member of TConfigSistema, and every value found is written through that
 * member pointer. Text members hold host strings that liberaTextos releases and nulls: it runs
 * before the struct is reset and again when a value fails to parse. FILTROATIVO is read on its own
 * into filtroAtivo.
 */
#include "configuracao.h"

#include "db/connection.h"
#include "db/query.h"
#include "host/hosttext.h"
#include "hosterror.h"

#include <QHash>
#include <variant>

namespace {

using Texto = char* TConfigSistema::*;
using Inteiro = std::int32_t TConfigSistema::*;

// The variant picks the handling: a Texto member receives a host-text copy of the value, while an
// Inteiro member receives the parsed number.
struct Campo {
    const char* variavel;
    std::variant<Texto, Inteiro> membro;
};

// Every field the module reads, under the name of its setting.
const Campo kCampos[] = {
    {"CODUSADOPROJETOUNICO", &TConfigSistema::CodUsadoProjetoUnico},
    {"CASASDECIMAISPRECO", &TConfigSistema::CasasDecimaisPreco},
    {"CASASDECIMAISQTDADE", &TConfigSistema::CasasDecimaisQtdade},
    {"DIASLIMINF", &TConfigSistema::DiasLimInf},
    {"DIASLIMSUP", &TConfigSistema::DiasLimSup},
    {"DIRETORIOEMAIL", &TConfigSistema::PastaEmail},
    {"LARGURAOBSITEM", &TConfigSistema::LarguraObsItem},
    {"LARGURAOBSSERVICO", &TConfigSistema::LarguraObsServico},
    {"CARREGAPADROESFORNECEDOR", &TConfigSistema::CarregaPadroesFornecedor},
    {"PESQUISAPEDIDOPENDENTE", &TConfigSistema::PesquisaPedidoPendente},
    {"LEADTIMECOMPRA", &TConfigSistema::LeadTimeCompra},
    {"BLOQUEIAOCNAOAUTORIZADA", &TConfigSistema::BloqueiaOCNaoAutorizada},
    {"PERMITEDESMEMBRAR", &TConfigSistema::PermiteDesmembrar},
    {"TRAVAQTDADEPROGRAMADA", &TConfigSistema::TravaQtdadeProgramada},
    {"ACUMULACONSULTAPRECOS", &TConfigSistema::AcumulaConsultaPrecos},
    {"VERSAOORACLE", &TConfigSistema::VersaoOracle},
    {"CONSULTAPRECOINICIAL", &TConfigSistema::ConsultaPrecoInicial},
    {"RETIRAAUTORIZACAOCONDESP", &TConfigSistema::RetiraAutorizacaoCondEsp},
    {"IGNORAPRAZOVENCIDO", &TConfigSistema::IgnoraPrazoVencido},
    {"CCCONTASLIVRE", &TConfigSistema::CCContasLivre},
    {"CCPROJETOSLIVRE", &TConfigSistema::CCProjetosLivre},
    {"PRECOPELOFORNECEDOR", &TConfigSistema::PrecoPeloFornecedor},
    {"EXPANDECCSOBDEMANDA", &TConfigSistema::ExpandeCCSobDemanda},
    {"MANTEMAUTORIZACAOTRANSP", &TConfigSistema::MantemAutorizacaoTransp},
    {"MANTEMAUTORIZACAOOBS", &TConfigSistema::MantemAutorizacaoObs},
    {"ERRODETALHADO", &TConfigSistema::ErroDetalhado},
    {"CARREGAARVORECOMPLETA", &TConfigSistema::CarregaArvoreCompleta},
    {"ANUNCIAPROGRAMACAOATENDIDA", &TConfigSistema::AnunciaProgramacaoAtendida},
    {"MOSTRAINSPECAOOC", &TConfigSistema::MostraInspecaoOC},
    {"BLOQUEIAALTERACAOFATURADA", &TConfigSistema::BloqueiaAlteracaoFaturada},
    {"IPINABASEST", &TConfigSistema::IpiNaBaseST},
    {"DESPESASNABASEST", &TConfigSistema::DespesasNaBaseST},
};

// Trims the value, then parses it. " 12 " gives 12, while "1.5", an empty value or one outside the
// int32 range fails toInt and throws, naming the setting, the company and the raw value.
std::int32_t inteiro(const QString& variavel, const QString& valor, int codEmpresa) {
    bool ok = false;
    const std::int32_t numero = valor.trimmed().toInt(&ok);
    if (!ok)
        throw HostError(QStringLiteral("setting %1 of company %2 is not a whole number: '%3'")
                            .arg(variavel)
                            .arg(codEmpresa)
                            .arg(valor));
    return numero;
}

} // namespace

void leConfiguracao(kovrel::db::Connection& connection, int codEmpresa, ConfiguracaoHost& out) {
    kovrel::db::Query q(&connection);
    q.setDialect(kovrel::db::SqlDialect::Sqlite);
    // Company 0 first, so the company's own rows override its defaults.
    q.setSql(QStringLiteral("select VARIAVEL, VALOR from CONFIGGERAL "
                            "where CODEMPRESA = 0 or CODEMPRESA = :xCodEmpresa "
                            "order by CODEMPRESA"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(codEmpresa);
    q.open();
    QHash<QString, QString> valores;
    // QHash::insert replaces an existing key, and ordering by CODEMPRESA puts company 0 first. A
    // DIASLIMINF of 30 for company 0 followed by 45 for the company therefore leaves 45. Names are
    // trimmed and upper-cased, while values are kept as read.
    for (; !q.eof(); q.next())
        valores.insert(q.field(0)->asString().trimmed().toUpper(), q.field(1)->asString());

    // The previous texts are released before the reset. Without that, their pointers would be
    // overwritten and the strings could no longer be released.
    liberaTextos(out.config);
    out.config = TConfigSistema{};
    try {
        for (const Campo& campo : kCampos) {
            const QString variavel = QLatin1String(campo.variavel);
            const auto valor = valores.constFind(variavel);
            // A setting with no row keeps the value-initialized default of zero or null.
            if (valor == valores.cend())
                continue;
            if (const Texto* texto = std::get_if<Texto>(&campo.membro))
                kovrel::host::assignHostText(out.config.*(*texto), *valor);
            else
                out.config.*std::get<Inteiro>(campo.membro) = inteiro(variavel, *valor, codEmpresa);
        }
        // An absent FILTROATIVO gives false, "0" gives false and any other whole number gives
        // true. Text that is not a number throws.
        const auto filtro = valores.constFind(QStringLiteral("FILTROATIVO"));
        out.filtroAtivo = filtro != valores.cend() &&
                          inteiro(QStringLiteral("FILTROATIVO"), *filtro, codEmpresa) != 0;
    } catch (...) {
        liberaTextos(out.config);
        throw;
    }
}

// Only the text members listed in kCampos are touched. Each one is set to null so the struct keeps
// no pointer to a released text.
void liberaTextos(TConfigSistema& config) {
    for (const Campo& campo : kCampos)
        if (const Texto* texto = std::get_if<Texto>(&campo.membro)) {
            kovrel::host::releaseHostText(config.*(*texto));
            config.*(*texto) = nullptr;
        }
}
