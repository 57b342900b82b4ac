#pragma once

#include "platform/money/Currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// What the printed documents read from the company database: the stored rows
// of the invoice, the freight invoice, the note and the company, the lines of
// fuel-station and waybill invoices, the per-rate subtotals, and the writes
// that record a stamp's UUID.  A row is a map of column name to value (an
// empty map when there is none).  The engine works without one (every read
// answers nothing), as it does for a document that was never saved; the
// program installs the database-backed source at start-up.  Amounts and
// rates come as plain numbers (pesos, 0.16), not as stored ten-thousandths.
class TPDFEngineDatos {
public:
    virtual ~TPDFEngineDatos() = default;

    virtual QVariantMap FacturasCompl(int /*idFactura*/) { return {}; }
    virtual QVariantMap FacturasTrans(int /*idFactura*/) { return {}; }
    virtual QVariantMap NotaCompl(int /*idNota*/) { return {}; }
    virtual QVariantMap EmpresasporID(int /*idEmpresa*/) { return {}; }
    // (porcentajeiva, subtotal) of the invoice's lines (idFactura > 0) or else
    // of the note's, ordered by rate.
    virtual QList<QPair<qv::Currency, qv::Currency>> SubtotalesPorTasa(int /*idFactura*/, int /*idNota*/) { return {}; }
    // The stored invoice line of a fuel-station row.
    virtual QVariantMap FacDetalle(int /*idFacturaDet*/) { return {}; }
    // The lines the waybill window opened for the invoice it prints.
    virtual QList<QVariantMap> FacturasDet() { return {}; }
    virtual QList<QVariantMap> FacDetTrans() { return {}; }
    // The notary rows the invoice window opened (only their counts are used).
    virtual int FacNotariosInm() { return 0; }
    virtual int FacNotariosEnaj() { return 0; }
    virtual int FacNotariosAdq() { return 0; }
    // SAT keys and unit name of the invoice's first stored line.
    virtual void ClavesSATPrimerDetalle(int /*idFactura*/, QString & /*claveProdServ*/, QString & /*claveUnidad*/,
                                        QString & /*nomUnidad*/) {}
    // Series and number of the CFDI related to the invoice by the relation type.
    virtual QString FolioFacturaRelacionada(int /*idFactura*/, int /*idNota*/, const QString & /*tipoRelacion*/) {
        return {};
    }
    // The SAT's description of a payment-form key ("" when it has none).
    virtual QString DescFormaPagoPorClave(const QString &clave);
};
