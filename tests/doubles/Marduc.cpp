// The cost-centre report library: records the period, the kind, the rows
// of the dataset it is handed (every field as text), the centre's texts,
// the company and the user.
#include "db/dataset.h"
#include "host/exports.h"
#include "record.h"

#include <QJsonArray>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeCentroCusto(kovrel::db::Connection* hDB, double limInf, double limSup, std::int32_t tipo,
                   kovrel::db::Dataset* consulta, const char* codArvore, const char* descricao,
                   const char* codUsado, TEmpresa* empresa, TUsuario* usuario) {
    using namespace kovrel::doubles;
    QJsonArray linhas;
    if (consulta && consulta->active()) {
        for (consulta->first(); !consulta->eof(); consulta->next()) {
            QJsonArray linha;
            for (int i = 0; i < consulta->fieldCount(); ++i)
                linha.append(consulta->field(i)->asString());
            linhas.append(linha);
        }
    }
    record("Marduc", kovrel::host::kImprimeCentroCusto,
           {{"conexao", hDB != nullptr},
            {"limInf", limInf},
            {"limSup", limSup},
            {"tipo", tipo},
            {"linhas", linhas},
            {"codArvore", cString(codArvore)},
            {"descricao", cString(descricao)},
            {"codUsado", cString(codUsado)},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
