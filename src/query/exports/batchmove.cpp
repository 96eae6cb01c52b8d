#include "query/exports/batchmove.h"

#include "query/exports/localtable.h"

#include <vector>

namespace kovrel::localdb {

int batchCopy(db::Dataset& source, LocalTable& destination) {
    std::vector<const db::Field*> campos;
    for (const FieldDef& def : destination.fieldDefs())
        campos.push_back(source.findField(def.name));

    // Back on the row the source was on, also when a row is refused; a
    // grid on the source stays put meanwhile and hears of it once.
    struct Volta {
        db::Dataset& dataset;
        bool vazio = dataset.isEmpty();
        db::Bookmark marca = vazio ? 0 : dataset.bookmark();
        explicit Volta(db::Dataset& d) : dataset(d) { dataset.disableControls(); }
        ~Volta() {
            if (!vazio)
                dataset.gotoBookmark(marca);
            dataset.enableControls();
        }
    } volta{source};

    int copiados = 0;
    QVariantList valores;
    for (source.first(); !source.eof(); source.next()) {
        valores.clear();
        for (const db::Field* campo : campos)
            valores.append(campo ? campo->value() : QVariant());
        destination.appendRecord(valores);
        ++copiados;
    }
    return copiados;
}

} // namespace kovrel::localdb
