#pragma once

// The express purchase without a window: a month of supplier invoices held
// as rows, read from the suppliers' CFDI files, checked, saved together in
// one unit of work through GuardaFacturaProveedor, deleted and written to a
// workbook.  Both express windows (natural and legal person) drive it; what
// differs between them is the person type of the company (retentions) and
// the texts of a few checks.

#include "platform/money/Currency.h"
#include "purchases/GuardaFacturaProveedor.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// One invoice of the grid.  Amounts in pesos unless tipoMoneda says
// "Dólares".
struct FilaCompraExpress {
    int idFactura = 0;  // the saved invoice; 0 while the row is new
    bool xmlFallido = false;
    QString uuid, numFacturaTexto, serie;
    qint64 numFactura = 0;
    // A CFDI without folio: the number is a proposal the save replaces by
    // the next free one when another user took it meanwhile.
    bool numeroPropuesto = false;
    QDate fecha;
    int idProveedor = 0, numProveedor = 0, idRFC = 0, idCtaProveedor = 0, idCtaProveedorDlls = 0, idCtaFluctuacion = 0;
    QString nomProveedor, rfcProveedor, monedaProveedor;
    int idCuentaGasto = 0, idCtaIVA = 0;
    QString nomGasto, nomFijoGasto;
    bool exenta = false, tieneIEPS = false, parteExenta = false;
    QString tieneIVA;  // "Sí" or "No"
    qv::Currency porcIVA, porcIEPS, porcRetISR;
    double porcRetIVA = 0;
    bool tieneRetencion = false;
    qv::Currency subtotal, descuento, iva, retIVA, retISR, ieps, total, subtotal0, subtotal16;
    qv::Currency diasCondPago;
    int ejercicio = 0, mes = 0;
    QString tipoMoneda = QStringLiteral("Pesos");
    qv::Currency tipoCambio;

    bool guardada() const { return idFactura > 0; }
    bool nueva() const { return idFactura <= 0 && total > qv::Currency(); }
    bool conIVA() const;
    // Takes the row typed or read in dollars to pesos at its exchange rate
    // (each part to the cent, the total worked out again); false, the row
    // untouched, when the converted parts do not add up.
    bool APesos();
};

// Reads supplier CFDI (3.3 and 4.0) into rows.  One reader lives as long as
// its window: it remembers the numbers it gave to documents without folio, so
// two of them read before a save never get the same number.
class LectorCompraExpress {
public:
    enum Resultado {
        Leida,
        // The file could not be read as XML: the row is marked "NO".
        NoCarga,
        // Not a 3.3 or 4.0 CFDI the reading takes (an unknown version, a
        // UUID that is not a folio fiscal): nothing is loaded.  With NoCarga,
        // Mensaje says "El archivo … no es un CFDI que se pueda leer: …".
        Ignorada,
        // Addressed to another company, issued by the company, or already
        // registered: Mensaje says which.
        Rechazada,
    };
    // moral: the legal-person window (retention rates from the document,
    // a 4.0 document keeps its own IEPS).  The natural-person window takes
    // as IEPS what of the subtotal is neither discount nor base at 16 %.
    explicit LectorCompraExpress(bool moral) : moral_(moral) {}

    // Before reading a selection of files: the UUIDs registered as supplier
    // invoices are read once for the whole selection (one pass over the
    // invoices instead of one per file), and the suppliers found by RFC are
    // remembered for it.
    void Prepara();

    Resultado Lee(const QString &archivo, const QString &rfcEmpresa, const QString &tipoProveedor,
                  FilaCompraExpress &fila);
    QString Mensaje;

private:
    bool moral_;
    QVector<qint64> numerosDados_;
    bool preparado_ = false;
    QSet<QString> registrados_;
    struct ProveedorRFC {
        int id = 0, numero = 0, cuenta = 0, idRFC = 0;
        QString nombre;
    };
    QHash<QString, ProveedorRFC> proveedores_;
    bool registrado(const QString &uuid);
};

// The checks and the save of a month's rows, and the deletion of saved ones.
class GuardaCompraExpress {
public:
    // The month's "Prov" journal entry and the window's supplier type.
    int Ejercicio = 0, Mes = 0, NumPoliza = 0, IDPoliza = 0, IDTipoPoliza = 0;
    QDate FechaPoliza;
    QString TipoProveedor;
    // The legal-person window: its texts, the discount and the retentions.
    bool Moral = false;
    QString TipoPersonaEmpresa;

    // The checks of every new row before anything is written; empty when all
    // pass.
    QString Revisa(const QVector<FilaCompraExpress> &filas);
    // Saves the new rows, each one invoice (master, lines, movements under
    // one number of its own, link to the entry), all of them in one unit of
    // work written set by set.  The first row that fails (its checks, or the
    // database refusing it) stops the save there: the rows before it are
    // saved (their idFactura set), it and those after it leave nothing.
    // Returns how many rows were saved; Mensaje holds the failure.
    int Guarda(QVector<FilaCompraExpress> &filas);
    // The invoice a new row is saved as (its supplier's dollar and
    // fluctuation accounts found or made for a row in dollars).
    FacturaProveedorPorGuardar PorGuardar(const FilaCompraExpress &f) const;
    // Deletes a saved invoice; false with the database's text in Mensaje.
    bool Elimina(int idFactura);
    QString Mensaje;
};

// The month's grid written as a workbook: two heading rows, the column
// titles, one row per invoice and a totals row under the amount columns.
struct LibroCompraExpress {
    QString empresa;  // the company's short name
    QDate impresion;
    int ejercicio = 0, mes = 0;
    QStringList titulos;
    // Cells of each row: texts, or doubles for the amounts.
    QList<QVariantList> filas;
    int primeraColumnaImporte = 0;
    int columnaEtiquetaTotales = 0;

    // "REGISTRO COMP. EXPRESS MARZO 2024 NORTE.xlsx"
    QString NombreArchivo() const;
    // Raises qv::report::ReportError when the file cannot be written.
    void Escribe(const QString &archivo) const;
};
