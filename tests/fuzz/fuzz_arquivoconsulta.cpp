// Fuzz target: any bytes as a query definition file go through the check
// of its sum and owner and through the readers of the query half, and what
// was read is written again. Conversion errors (the file is refused) are
// fine; crashes, other exceptions and undefined behaviour are not.
#include "query/file/arquivoconsulta.h"
#include "query/file/informacoesconsulta.h"
#include "text/exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    TArquivoConsulta arquivo;
    arquivo.AbrirConteudo(
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    try {
        VerificaConteudo(arquivo, 2);
    } catch (const kovrel::EConvertError&) {
    }
    try {
        const TInformacoesConsulta info = LerInformacoes(arquivo);
        TArquivoConsulta copia;
        copia.AbrirArquivoEscrever(QStringLiteral("nunca-gravado.sql"));
        SalvarInformacoes(copia, info, 0);
        GerarChecksum(copia);
    } catch (const kovrel::EConvertError&) {
    }
    return 0;
}
