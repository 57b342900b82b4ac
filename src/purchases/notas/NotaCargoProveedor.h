#pragma once

// A supplier's charge note: extra amounts a supplier bills, captured by
// concept lines and saved as a supplier document of the type "Nota Cargo"
// through the supplier-invoice save (one unit of work: the month's "Nota
// Cargo" entry found or created, the document, its lines, one "Abono" to the
// supplier for the whole note and per line a "Cargo" to the concept and to
// the IVA subaccount under one movement number).  The month's notes are read
// in one query; a note is deleted with its lines and movements.

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv::purchases {

// A line's subtotal and IVA: subtotal = amount / (1 + rate / 100), never
// below 0, rounded to cents; IVA = amount - subtotal.
struct ImportesLineaCargo {
    Currency subtotal, iva;
    static ImportesLineaCargo de(Currency importe, Currency porcIVA);
};

struct LineaNotaCargo {
    QString concepto;  // subaccount name
    int idCuenta = 0;
    Currency importe;  // the amount with its IVA
};

struct NotaCargo {
    int ejercicio = 0, mes = 0;
    QString serie;
    int numero = 0;
    QDate fecha;
    QString uuid;
    QString rfcProveedor;  // the supplier, found by its RFC
    QString tipoProducto;  // "Bienes" or "Servicios": the document's classification
    bool tieneIVA = true;
    Currency porcIVA;
    Currency total;
    // The subtotal and IVA the supplier's paper gives, typed by the clerk:
    // they rule the document and its movements (the lines share the IVA in
    // proportion to their amounts); otherwise each line is split at the rate.
    bool importesTecleados = false;
    Currency subtotal, iva;
    std::vector<LineaNotaCargo> lineas;
};

// The lines' subtotal and IVA: at the rate, or, with typed amounts, the
// note's IVA shared in proportion to the lines' amounts, the last line
// taking the cent the rounding leaves so that they add up to the note's.
std::vector<ImportesLineaCargo> importesLineasCargo(const NotaCargo &n);

struct NotaCargoGuardada {
    int idFactura = 0;
    int numMovimiento = 0;
    QString mensaje;  // empty when saved
    bool ok() const { return idFactura > 0; }
};

// The checks of the capture, every one run; empty when it passes.
QString revisaNotaCargo(const NotaCargo &n);
NotaCargoGuardada guardaNotaCargo(const NotaCargo &n);

// One note of the month's list.
struct FilaNotaCargo {
    int idFactura = 0;
    QString numero;  // series and number
    QDate fecha;
    QString proveedor, concepto;
    Currency porcIVA, subtotal, iva, total;
};
// The company's and branch's supplier charge notes of a month by date, each
// with its first line's concept, in one query.
std::vector<FilaNotaCargo> notasCargoDelMes(int ejercicio, int mes);
// Deletes a note; the procedure's text when it refuses (empty: deleted).
QString eliminaNotaCargo(int idFactura);

}  // namespace qv::purchases
