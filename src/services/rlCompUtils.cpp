/*
 * Helpers for finding a control's form, checking numbers and splitting text.
 */
#include "services/rlCompUtils.h"

#include "text/format.h"
#include "ui/form.h"

#include <QWidget>

kovrel::ui::Form* FormularioDoControle(const QWidget* Controle) {
    // The search starts at the parent, so a control that is itself a Form is not returned; the
    // result is null when no ancestor is a Form.
    for (QWidget* w = Controle ? Controle->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<kovrel::ui::Form*>(w))
            return form;
    }
    return nullptr;
}

bool EhNumero(const QString& Texto) {
    double valor = 0;
    return kovrel::text::tryStrToFloat(Texto, valor);
}

QString ParteTexto(const QString& Texto, int N, QChar Separador) {
    // The added separator lets the last field be found. Fields count from 1, so "a;b;c" with N 2
    // gives "b", and N 4 or N 0 gives empty.
    QString resto = Texto + Separador;
    QString parte;
    for (int i = 1; i <= N; ++i) {
        const qsizetype fim = resto.indexOf(Separador);
        if (fim < 0)
            return {};
        parte = resto.left(fim);
        resto.remove(0, fim + 1);
    }
    return parte;
}
