#pragma once

#include <QObject>
#include <QString>
#include <type_traits>

// The name of the unit that declares the class of an object, for the
// error handler's message and log.
//
// A QObject class declares its unit with the class info "Unidade":
//
//   class TfConciliacao : public kovrel::ui::Form {
//       Q_OBJECT
//       Q_CLASSINFO("Unidade", "uConciliacao")
//       ...
//
// Only the object's own class counts: a class that declares no unit of
// its own gives an empty text rather than the unit of a base class.
QString NomeUnidade(const QObject* Objeto);

// A class that is no QObject declares its unit as a static member:
//
//   class TOrdemCompra {
//   public:
//       static constexpr const char* Unidade = "uOrdemCompra";
//
// Without one (or without an object) the text is empty.
template <class T>
requires(!std::is_base_of_v<QObject, T>) QString NomeUnidade(const T* Objeto) {
    if constexpr (requires { T::Unidade; }) {
        if (Objeto)
            return QString::fromUtf8(T::Unidade);
    }
    return {};
}
