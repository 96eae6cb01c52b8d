#pragma once

#include <QString>

namespace kovrel {
class Exception;
}

// The application error number in E's message: the six characters from
// the hyphen of the first "ORA-" ("ORA-20105: ..." gives -20105). Without
// "ORA-" the characters 3 to 8 of the message are read the same way. Text
// that is no integer gives 0.
int CodigoErroOracle(const kovrel::Exception& E);

// The message for the user: the ERP's fixed text for the stored
// procedures' application errors, else the Portuguese text of a known
// engine error (engineMessageText), else E's own message. Mapeada, when
// given, tells whether it is the first (the others count as unmapped).
QString MensagemErroOracle(const kovrel::Exception& E, bool* Mapeada = nullptr);
