// The price-consultation print library: records the supplier's sheet (the
// rows of the query it is handed), the supplier, the observation, the mail
// object, the company and the user.
#include "db/query.h"
#include "host/exports.h"
#include "record.h"

#include <QJsonArray>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImpConsultaPrecos(void* hDB, kovrel::db::Query* itens, TEmpresa* empresa, TUsuario* usuario,
                  TPessoa* fornecedor, const char* obs, TMailFenk* mail) {
    using namespace kovrel::doubles;
    QJsonArray linhas;
    if (itens && itens->active()) {
        for (itens->first(); !itens->eof(); itens->next())
            linhas.append(QJsonArray{itens->fieldByName("CODIE")->asString(),
                                     itens->fieldByName("QTDADE")->asFloat(),
                                     itens->fieldByName("CODITEMFORNECEDOR")->asString(),
                                     itens->fieldByName("UNIDADEENTRADA")->asString()});
    }
    // The address shows that every sheet gets the same mail object.
    QJsonObject correio = ::kovrel::doubles::correio(mail);
    if (mail)
        correio["endereco"] = QString::number(reinterpret_cast<quintptr>(mail), 16);
    record("Quelto", kovrel::host::kImpConsultaPrecos,
           {{"temBanco", hDB != nullptr},
            {"linhas", linhas},
            {"fornecedor", ::kovrel::doubles::pessoa(fornecedor)},
            {"obs", cString(obs)},
            {"mail", correio},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
