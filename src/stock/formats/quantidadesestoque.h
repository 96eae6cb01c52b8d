#pragma once

// One display format for every quantity field that the stock screens list
// (the reconciliation's lists and their prints, the production orders,
// the histories of an item and of a location): the configured quantity
// decimals, as FormataCampoNumerico gives them. The formats stay with the
// shared queries, so each screen applies them before it opens its lists.
void FormataQuantidadesEstoque();
