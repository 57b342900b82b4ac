#pragma once

// Subaccounts looked for by their fixed name under a major account's fixed
// name, several in one statement: a save that needs a few of them at once
// (a loan's interest, commissions and IVA) asks once.
#include "platform/db/Pipeline.h"

#include <QString>

#include <utility>
#include <vector>

namespace qv::data {

// Each (fixed name, major account's fixed name) pair's subaccount of the
// current company, in the order given: the lowest id, as
// Tfunc::IDSubCuentaPorNomFijoMayor finds it, 0 when there is none.
std::vector<int> subcuentasPorNomFijoMayor(const std::vector<std::pair<QString, QString>> &lugares);
// The same read sent as db::queueAnswer sends it (inside a caller's
// db::Pipeline, with its other reads in one wait), and the ids of the pairs
// picked out of its answer.
db::Answer pideSubcuentasPorNomFijoMayor(const std::vector<std::pair<QString, QString>> &lugares);
std::vector<int> subcuentasDe(const db::Answer &a, const std::vector<std::pair<QString, QString>> &lugares);

// Where the "Comisiones bancarias" subaccount is looked for, in order (the
// first found holds): every window that posts bank commissions asks here.
const std::vector<std::pair<QString, QString>> &lugaresComisionesBancarias();

// The first subaccount found of those places (their ids as
// subcuentasPorNomFijoMayor gives them, from `desde`), 0 when none is.
int primeraEncontrada(const std::vector<int> &ids, std::size_t desde, std::size_t cuantas);

}  // namespace qv::data
