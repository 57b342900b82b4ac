#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// What the ageing of balances asks of the database for one currency.
struct ParametrosAntiguedad {
    enum class Modo { ALaFecha, PorPeriodo, Antiguedad };
    Modo modo = Modo::ALaFecha;
    bool clientes = true;  // customers' invoices; suppliers' otherwise
    QString tipoProducto;  // the suppliers' type, "Servicios" or "Bienes"
    int idEmpresa = 0;
    int idSucursal = 0;
    int idMoneda = 0;
    int idParte = 0;                                  // one customer or supplier; 0 every one
    QDate fechaCorte;                                 // "A la Fecha"
    int ejercicio = 0, mesInicial = 0, mesFinal = 0;  // "Por Periodo"
};

// The open invoices of the ageing report, one row per invoice with its
// party (`idparte`, `numparte`, `nomparte`), `fechafactura`, `serie`,
// `numfactura`, its balance `saldoapagar` and its age `diastranscurridos`
// (0 outside the ageing mode), the invoices of one party together.  Every
// value is bound.
class ConsultaAntiguedad {
public:
    static QString compone(const ParametrosAntiguedad &p, QVariantMap &valores);
    // The age column of a number of days: 0 for 1-30 up to 7 for 211-240,
    // 8 beyond 240, -1 for an invoice not yet a day old.
    static int columnaEdad(int dias);
};
