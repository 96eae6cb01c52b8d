#pragma once

#include <QString>

// The permission level the main form holds for a screen: the Tag of its
// menu entry named ItemMenu (0 no access, 1 consultation, 2 changes). A
// level that cannot be read (no main form, no such entry) is 0, so a
// screen that asks is at most read-only.
int NivelPermissao(const QString& ItemMenu);
