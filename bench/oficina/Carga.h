#pragma once

// The office under load: a fresh demo installation, the demo stamping
// service on loopback behind a door that answers badly at a set rate, N
// clerks (each a process of this program with its own connection) for T
// seconds, the faults of the run on a schedule, then the invariants.
#include <QList>
#include <QMap>
#include <QString>

#include "database/DatabaseBuilder.h"

namespace oficina {

struct OpcionesCarga {
    int clientes = 4;
    int segundos = 5;
    int maxDocumentos = 0;       // per clerk; 0: only the time bounds it
    bool fallas = true;          // the faults of the engine on a schedule
    double tasaProveedor = 0.1;  // share of stamp requests answered badly
    // PostgreSQL's data folder, to stop and start the server mid-run (empty:
    // the server is shared with others and is left alone).
    QString datosPostgres;
    // PostgreSQL "host:port" that the demo firm is moved to before the run
    // (the central database stays where it is); empty: one server.
    QString servidorFirma;
    // PostgreSQL "host:port" of a second firm (a copy of the demo firm with
    // users of its own) that works at the same time, half the clerks on
    // each; empty: one firm.
    QString servidorSegunda;
};

struct Invariante {
    QString nombre;
    bool cumple = false;
    QString detalle;
};

struct Cifras {
    QString empresa;  // the firm's database, when the run has more than one
    QString motor;
    int clientes = 0;
    double segundos = 0;
    int documentos = 0;
    QMap<QString, int> porClase;
    int reintentos = 0;
    qint64 esperasMs = 0;
    int avisos = 0;             // faults the clerks met and reported
    QMap<QString, int> fallas;  // faults injected, by kind
    int reiniciados = 0;        // clerks killed and started again
    int timbresDados = 0;
    QList<Invariante> invariantes;
    QString omitido;  // why a fault could not be made here
    bool bien() const;
    double porSegundo() const { return segundos > 0 ? documentos / segundos : 0; }
    QString texto() const;
};

// 77 when the engine asked for is not at hand; 1 when the run could not be
// made; else 0 (the invariants are in the figures).
int correOficina(const OpcionesCarga &o, Cifras &cifras);
// The same, with the figures of each firm of the run (the central server's first).
int correOficina(const OpcionesCarga &o, QList<Cifras> &porEmpresa);

}  // namespace oficina
