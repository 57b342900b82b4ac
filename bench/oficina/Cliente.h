#pragma once

// One clerk of the office load: a process of its own, logged in to the demo
// firm through the password window, saving through the very windows a clerk
// uses (invoice stamped by the provider, payment receipt over its own open
// invoices, diary entry, new customer, the purchases and treasury desk of
// Tesoreria.h, the CFDI purchases and petty cash of Compras.h and the
// waybills of Fletes.h) and now and then reading the trial
// balance and a customer statement, until its deadline.  Each finished
// document is one line "+ <kind>" on stdout, so the load program counts it
// even when the process is killed later; a fault met is said in Spanish on
// stderr and the clerk carries on.  Once logged in it prints "listo" and
// waits for "ya <epoch ms>" on stdin: the office starts when every clerk
// is at the desk, and works until then.
#include "database/DatabaseBuilder.h"

#include <QString>

namespace oficina {

struct OpcionesCliente {
    int indice = 0;                  // the clerk's number (1..N)
    qv::database::Endpoint central;  // the installation
    QString usuario;                 // the login it enters with (blank: the demo's operative user)
    QString carpetaPrograma;         // certificate and key, output folder FAC
    int maxDocumentos = 0;           // 0: no bound but the time
    unsigned semilla = 1;
    // Above 0: the clerk of the end of the run, who stamps (or records the
    // stamps of) the documents after this invoice id left without one.
    qint64 repasoDesde = 0;
};

// Runs the clerk; the process's exit code.
int correCliente(const OpcionesCliente &o);

}  // namespace oficina
