#pragma once

// Shared by the recording sibling libraries (each *.cpp here is one) and
// by the reader in tests/support: every call a double receives becomes one
// line of JSON appended to the file named by KOVREL_DOUBLE_LOG.

#include "environment.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "text/cp1252.h"
#include "text/exception.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>

namespace kovrel::doubles {

class DoubleFailure : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EDoubleFailure"); }
};

// A zero-terminated Windows-1252 argument as received; null stays null,
// so a caller that hands null instead of "" shows up.
inline QJsonValue cString(const char* text) {
    if (!text)
        return QJsonValue(QJsonValue::Null);
    return text::fromCp1252(text, static_cast<qsizetype>(std::strlen(text)));
}

inline QJsonValue empresa(const TEmpresa* e) {
    if (!e)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{"CodEmpresa", e->CodEmpresa},
                       {"RazaoSocial", host::readHostText(e->RazaoSocial)},
                       {"Estado", host::readHostText(e->Estado)},
                       {"IcmsPelaSubstituicao", host::readHostText(e->IcmsPelaSubstituicao)},
                       {"CaminhoLogo", host::readHostText(e->CaminhoLogo)},
                       {"ArquivoObsOC", host::readHostText(e->ArquivoObsOC)},
                       {"LarguraLogo", e->LarguraLogo},
                       {"AlturaLogo", e->AlturaLogo}};
}

inline QJsonValue usuario(const TUsuario* u) {
    if (!u)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{"CodUsuario", u->CodUsuario},
                       {"UserName", host::readHostText(u->UserName)},
                       {"CodNivel", u->CodNivel}};
}

// A person and a mail object as the print libraries read them; empty when
// none is handed.
inline QJsonObject pessoa(const TPessoa* p) {
    if (!p)
        return {};
    return QJsonObject{{"CodigoTexto", host::readHostText(p->CodigoTexto)},
                       {"TipoPessoa", host::readHostText(p->TipoPessoa)},
                       {"Fantasia", host::readHostText(p->Fantasia)},
                       {"Rua", host::readHostText(p->Rua)},
                       {"Complemento", host::readHostText(p->Complemento)},
                       {"Bairro", host::readHostText(p->Bairro)},
                       {"CEP", host::readHostText(p->CEP)},
                       {"Cidade", host::readHostText(p->Cidade)},
                       {"Estado", host::readHostText(p->Estado)},
                       {"Fone", host::readHostText(p->Fone)},
                       {"Fax", host::readHostText(p->Fax)},
                       {"Status", host::readHostText(p->Status)},
                       {"CGC", host::readHostText(p->Juridica->CGC)},
                       {"InscricaoEstadual", host::readHostText(p->Juridica->InscricaoEstadual)},
                       {"Dado1", host::readHostText(p->Juridica->Dado1)}};
}

inline QJsonObject correio(const TMailFenk* m) {
    if (!m)
        return {};
    return QJsonObject{{"EmailDestino", host::readHostText(m->EmailDestino)},
                       {"DiretorioBase", host::readHostText(m->DiretorioBase)},
                       {"TipoDocumento", host::readHostText(m->TipoDocumento)},
                       {"Documento", host::readHostText(m->Documento)},
                       {"InfoExtra", host::readHostText(m->InfoExtra)}};
}

// Appends the call to the log, then raises when asked to.
inline void record(const char* library, const char* exportName, const QJsonObject& args) {
    const QString path = qEnvironmentVariable(kLogVariable);
    if (!path.isEmpty()) {
        QFile log(path);
        if (log.open(QIODevice::Append)) {
            const QJsonObject call{{"library", QString::fromLatin1(library)},
                                   {"export", QString::fromLatin1(exportName)},
                                   {"args", args}};
            log.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
        }
    }
    const QString failure = qEnvironmentVariable(kThrowVariable);
    if (!failure.isEmpty())
        throw DoubleFailure(failure);
}

} // namespace kovrel::doubles
