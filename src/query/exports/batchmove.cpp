#include "query/exports/batchmove.h"

#include "query/exports/localtable.h"

#include <vector>

namespace kovrel::localdb {

int batchCopy(db::Dataset& source, LocalTable& destination) {
    std::vector<const db::Field*> campos;
    for (const FieldDef& def : destination.fieldDefs())
        campos.push_back(source.findField(def.name));

    // A grid on the source stays put during the copy and hears of it once.
    const bool vazio = source.isEmpty();
    const db::Bookmark marca = vazio ? 0 : source.bookmark();
    source.disableControls();
    // Back on the row the source was on, also when a row is refused.
    const auto volta = [&] {
        try {
            if (!vazio)
                source.gotoBookmark(marca);
        } catch (...) {
            source.enableControls();
            throw;
        }
        source.enableControls();
    };

    int copiados = 0;
    try {
        QVariantList valores;
        for (source.first(); !source.eof(); source.next()) {
            valores.clear();
            for (const db::Field* campo : campos)
                valores.append(campo ? campo->value() : QVariant());
            destination.appendRecord(valores);
            ++copiados;
        }
    } catch (...) {
        // The refusal is what the caller hears of, not a failed return.
        try {
            volta();
        } catch (...) {
        }
        throw;
    }
    volta();
    return copiados;
}

} // namespace kovrel::localdb
