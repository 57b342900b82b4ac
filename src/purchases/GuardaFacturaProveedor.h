#pragma once

#include "data/MovimientosContables.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

// One expense line of a supplier invoice, as the lines grid holds it.
struct LineaFacturaProveedor {
    QString tipoMovimiento = QStringLiteral("Cargo");  // "Cargo" or "Abono" (or "C", "A")
    QString nomGasto;                                  // the expense type shown
    QString nomFijoGasto;                              // its fixed name (retention rules, retention accounts)
    QString tieneIVA;                                  // "Sí", "Si", "No" or empty
    QString porcIVA;                                   // the IVA rate's fixed name ("16", "0", ...), empty when none
    qv::Currency subtotal, iva, retIVA, retISR, ieps, total;
    qv::Currency porcRetIVA, porcRetISR, porcIEPS;
    bool tieneRetenciones = false;
    bool exenta = false;
    int idCuentaGasto = 0, idCtaIVA = 0, idProveedorExt = 0;
    QString nomProveedorExt;  // the foreign supplier of an import-taxes line
    bool tieneIEPS = false;   // the expense account carries IEPS
};

// A supplier invoice on screen: the journal-entry header, the invoice header
// and its lines.  Amounts are in the invoice's currency.
struct FacturaProveedor {
    // Journal entry ("Prov") of the month.
    int ejercicio = 0, mes = 0, numPoliza = 0, idPoliza = 0;
    QDate fechaPoliza;
    // Invoice.
    QDate fechaFactura;
    QString serie;
    qint64 numFactura = 0;
    // numFactura is the window's proposal for a CFDI without folio: the save
    // takes it, or the next free number when another user took it meanwhile,
    // from the numbering helper inside its unit of work (numFactura then
    // holds the number saved).
    bool numeroPropuesto = false;
    QString uuid;
    // The year and month of an imported CFDI's date; its movements carry them.
    int ejercicioCFDI = 0, mesCFDI = 0;
    // Supplier.
    int idProveedor = 0, idCtaProveedor = 0, idCtaProveedorDlls = 0, idCtaFluctuacion = 0;
    QString rfcProveedor, monedaProveedor, tipoProveedor;
    qv::Currency diasCondPago, diasProntoPago, descProntoPago;
    // Currency: "Pesos" or "Dólares"; convertirAPesos for an invoice in pesos
    // typed in dollars.  tipoMoneda empty: no currency chosen.
    QString tipoMoneda = QStringLiteral("Pesos");
    bool convertirAPesos = false;
    qv::Currency tipoCambio;
    QVector<LineaFacturaProveedor> lineas;
    // A cancelled invoice is registered with its lines and entry link but
    // without movements ("Cancelado"); an imported one may be electronic and
    // carry its purchase branch.
    bool cancelada = false;
    bool esElectronica = false;
    int idSucursalCompra = 0;
    // A supplier's charge note is stored as a document of its own kind: its
    // type ("Nota Cargo") and comprobante text, the type and description of
    // its month's entry, and the entry type and text its movements carry.
    // Empty (0): an invoice's.
    QString tipoComprobante;
    int idTipoFac = 0;
    QString tipoPoliza = QStringLiteral("Prov"), descripcionPoliza = QStringLiteral("Compras");
    QString tipoPolizaMovimientos, descripcionMovimientos;

    QString numFacturaTexto() const { return (serie.trimmed() + QString::number(numFactura)).trimmed(); }
    bool enDolares() const {
        const QString t = tipoMoneda.trimmed().toUpper();
        return !t.isEmpty() && t != QStringLiteral("PESOS");
    }
};

// A refused check: its message and the control the clerk is sent to (the
// control's object name; empty when none).
struct RechazoFactura {
    QString mensaje;
    QString foco;
    explicit operator bool() const { return !mensaje.isEmpty(); }
};

// One invoice of a save of many, with what its checks found (Revisa's IDRFC
// and PorcIVA, or the caller's own); idFactura is the saved one.
struct FacturaProveedorPorGuardar {
    FacturaProveedor factura;
    int idRFC = 0;
    qv::Currency porcIVA;
    int idFactura = 0;
};

// The save of a supplier invoice, without a window: the checks in the order
// the clerk meets them, then one unit of work that finds or creates the
// month's "Prov" entry, writes the invoice, its lines and its balanced
// movements under one movement number.  A failure at any step leaves nothing.
class GuardaFacturaProveedor {
public:
    // The checks before anything is written; an empty result passes.  Fills
    // in what the save needs (the supplier's dollar and fluctuation accounts,
    // the RFC id, the invoice's IVA rate).
    RechazoFactura Revisa(FacturaProveedor &f);
    // Writes the invoice (after Revisa passed).  True when all landed;
    // otherwise nothing was written and Mensaje says why.
    bool Guarda(FacturaProveedor &f);
    // Writes many invoices (each past its checks) in one unit of work, set
    // by set: the entry of the first found or created once, one movement
    // number per invoice taken together, every header, register row and line
    // in one call and every movement in another.  True when all landed
    // (their idFactura, numFactura and idPoliza set); otherwise nothing was
    // written, the invoices are as they came, Mensaje says why and Rechazada
    // holds the position of the invoice refused (from 0), or -1 when the
    // refusal names none of them (never for a save of one invoice).
    bool GuardaVarias(std::vector<FacturaProveedorPorGuardar> &facturas);
    int Rechazada = -1;
    // Deletes one registered invoice with its lines and movements; false
    // with the procedure's message in Mensaje.
    bool Elimina(int idFactura);

    // The invoice's totals: sums of the lines.
    struct Totales {
        qv::Currency subtotal, iva, retIVA, retISR, ieps, total;
    };
    static Totales Suma(const FacturaProveedor &f);
    // The number a supplier invoice without a folio would get now, taking
    // nothing: what the window shows (numeroPropuesto); the save takes it, or
    // the next one free, in the same scope inside its unit of work.
    static qint64 NumeroMostrado();
    QString Mensaje;
    int IDFactura = 0, IDPoliza = 0, IDRFC = 0, NumMovimiento = 0;
    qv::Currency PorcIVA;

private:
    // An invoice's records worked out before anything is written: the
    // header, the lines (with the position of each in the invoice, from 1)
    // and the movements with the text told when the database refuses each.
    // The movements' document is the invoice, set once it is written.
    struct Preparada {
        Tfunc::FacturaMaestro maestro;
        std::vector<Tfunc::FacturaDetalle> lineas;
        std::vector<int> filas;
        std::vector<qv::data::MovimientoContable> movimientos;
        QStringList fallos;
    };
    RechazoFactura RevisaLineas(const FacturaProveedor &f);
    RechazoFactura RevisaRetenciones(const FacturaProveedor &f, const LineaFacturaProveedor &l, int fila);
    bool Escribe(FacturaProveedor &f);
    bool EscribeVarias(std::vector<FacturaProveedorPorGuardar> &facturas);
    // The entry of the invoice: its own, else the month's found or created.
    bool Poliza(const FacturaProveedor &f);
    // Works out the invoice's records (IDRFC, PorcIVA and NumMovimiento
    // set); false with Mensaje when a line cannot be written.
    bool Prepara(const FacturaProveedor &f, Preparada &p);
    // A movement of the invoice, collected: they are posted together once
    // its lines are written; `falla` is told when the database refuses it.
    void Mueve(Preparada &p, const FacturaProveedor &f, const QString &tipo, int cuenta, qv::Currency importe,
               qv::Currency porcIVA, const QString &falla);
    // What a save looks up for each line, read once per save.
    int ProductoDeCuenta(const QString &tipoProveedor, int idCuenta, QString &descripcion);
    int Moneda(const QString &tipo);
    int CuentaIEPS();
    int SubcuentaImpuestos(const QString &nomFijo);
    QHash<int, std::pair<int, QString>> productos_;
    QHash<QString, int> subcuentas_, monedas_;
    int cuentaIEPS_ = -1;
};
