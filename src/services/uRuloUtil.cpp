/*
 * Defines the module-wide TRuloUtil pointer, which starts null, and makes GUIDs as upper-case
 * braced QUuid strings.
 */
#include "services/uRuloUtil.h"

#include <QUuid>

TRuloUtil* RuloUtil = nullptr;

TRuloUtil::TRuloUtil() : consts_(std::make_unique<TRuloConsts>()) {}

TRuloUtil::~TRuloUtil() = default;

QString TRuloUtil::NovoGUID() const {
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return {};
    return id.toString(QUuid::WithBraces).toUpper();
}
