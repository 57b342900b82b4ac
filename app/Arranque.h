#pragma once

// The program's long-lived objects, as a run creates them after the demo
// installation and before the login window shows: each is reached through
// its global reference (dbmAdministrativo, conta, fnc, stpAgcia, func, qry,
// stp, tbl, frmPassword, the CFDI complement holders).
namespace qv::app {

// Creates them in their order.  Both connections of the data module open to
// the central database first: an unreachable server throws, and what was
// created stays for liberaObjetos.
void creaObjetos();

// Frees whatever creaObjetos created, in the reverse order, and clears the
// global references.
void liberaObjetos();

}  // namespace qv::app
