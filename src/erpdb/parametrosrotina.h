#pragma once

// How the routines of this library declare their parameters.
#include "db/routine.h"

namespace kovrel::erpdb {

inline db::RoutineParam entrada(const char* nome, db::FieldType tipo) {
    return {QString::fromLatin1(nome), tipo, db::ParamDirection::Input};
}
inline db::RoutineParam saida(const char* nome, db::FieldType tipo) {
    return {QString::fromLatin1(nome), tipo, db::ParamDirection::Output};
}

} // namespace kovrel::erpdb
