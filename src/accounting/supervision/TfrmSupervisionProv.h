#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QMap>

#include <memory>

namespace qv::db {
class Query;
}
namespace Ui {
class TfrmSupervisionProv;
}

// "SUPERVISIÓN DE PROVEEDORES": the supplier invoices booked in a month, by
// supplier with their totals, and the month's supplier entry twice: summed
// per account ("Póliza General") and per invoice ("Póliza detallada").
class TfrmSupervisionProv : public MarcoReporte {
public:
    explicit TfrmSupervisionProv(QWidget *parent = nullptr);
    ~TfrmSupervisionProv() override;

    std::unique_ptr<Ui::TfrmSupervisionProv> ui;

    QString TipoProveedor;  // empty: every supplier type
    int IDPoliza = 0;       // 0: every entry of the month
    QString TipoMoneda;     // the chosen currency item, "Todas" for all
    int IDMoneda = 0;       // 0: every currency
    QString Documento = QStringLiteral("Fac");
    QString TipoPoliza = QStringLiteral("Prov");
    QList<int> FilasTotales;  // rows of grdFacProv reading "Total"
    QList<int> FinesFactura;  // last rows of each invoice in grdPolizaDet

    void LlenarPolizas();
    void btnEjecutarClick();
    void CargarFacturas();
    void CargarPolizaGeneral();
    void CargarPolizaDetallada();
    void btnLimpiarClick();

protected:
    void FormShow() override;

private:
    // Columns of the invoice list and of the detailed entry.
    enum { FECHA = 1, FACTURA, IMPORTE, IVA, RETIVA, RETISR, TOTAL, PROVEEDOR, IDFACTURA };
    enum { REF = 0, CTA, SUB, DESCRIPCION, TC, DEBE, HABER };
    // The month's supplier-invoice movements (FROM and WHERE, values bound
    // by `liga`), as the two entries read them.
    QString desde() const;
    void liga(qv::db::Query &q) const;
    QStringList titulos(const QString &que) const;
    QList<int> ids_;      // entry ids parallel to cbxNumPoliza
    QList<int> monedas_;  // currency ids parallel to cbxTipoMoneda
    QMap<int, QString> simbolos_;
};

extern TfrmSupervisionProv *frmSupervisionProv;
