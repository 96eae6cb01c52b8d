// The purchase-order print library: records the order and person as it
// reads them in place, the lines of the table it is handed, the texts,
// the observation up to its zero byte and the mail object.
#include "db/table.h"
#include "host/exports.h"
#include "record.h"

#include <QJsonArray>

// The host passes the database handle, the order header, several texts and a table of items. Each
// argument is captured as it arrives. record may then throw, after logging, when the throw
// variable is set.
extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImpOrdemCompra(void* hDB, char* numeroOC, char* autorizadoPor, kovrel::db::Table* itens,
               TEmpresa* empresa, TUsuario* usuario, TPessoa* fornecedor, const char* obs,
               TOrdemCompra* ordem, const char* pagamento, char* contato, TMailFenk* mail) {
    using namespace kovrel::doubles;
    using kovrel::host::readHostText;
    // Rows are read only when the table exists and is open. The loop starts at first and stops at
    // eof, so the cursor ends past the last row. Each row becomes a three-element array: the code
    // as text, then quantity and price as numbers.
    QJsonArray linhas;
    if (itens && itens->active()) {
        for (itens->first(); !itens->eof(); itens->next())
            linhas.append(QJsonArray{itens->fieldByName("CODIGO")->asString(),
                                     itens->fieldByName("QTDADE")->asFloat(),
                                     itens->fieldByName("PRECO")->asFloat()});
    }
    // With no order, the header is logged as an empty object, not as null.
    QJsonObject oc;
    if (ordem)
        oc = {{"CodEmpresa", ordem->CodEmpresa},
              {"CodOC", ordem->CodOC},
              {"CodFornecedor", ordem->CodFornecedor},
              {"CodCondPgto", ordem->CodCondPgto},
              {"Data", readHostText(ordem->Data)},
              {"Reserva1", readHostText(ordem->Reserva1)},
              {"Total", ordem->Total},
              {"CodMoeda", ordem->CodMoeda},
              {"CodStatus", ordem->CodStatus}};
    // The handle is logged as its address in hex, which a test can compare with the handle it
    // passed.
    record("Pradel", kovrel::host::kImpOrdemCompra,
           {{"banco", QString::number(reinterpret_cast<quintptr>(hDB), 16)},
            {"numero", readHostText(numeroOC)},
            {"autorizadoPor", readHostText(autorizadoPor)},
            {"linhas", linhas},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)},
            {"fornecedor", ::kovrel::doubles::pessoa(fornecedor)},
            {"obs", cString(obs)},
            {"ordem", oc},
            {"pagamento", cString(pagamento)},
            {"contato", readHostText(contato)},
            {"mail", ::kovrel::doubles::correio(mail)}});
}
