#pragma once

#include "parties/ReceptorProveedor.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "purchases/GuardaFacturaProveedor.h"

#include <QDate>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaFacProvCFDI;
}

// "REGISTRO DE COMPRAS": registers the company's supplier invoices into the
// month's supplier journal entry ("Prov"), lists the entry's purchases and
// deletes the ticked ones.  The save itself is GuardaFacturaProveedor; the
// supplier master hands its supplier back through ReceptorProveedor.
class TfrmAltaFacProvCFDI : public QWidget, public ReceptorProveedor {
public:
    explicit TfrmAltaFacProvCFDI(QWidget *parent = nullptr);
    ~TfrmAltaFacProvCFDI() override;

    std::unique_ptr<Ui::TfrmAltaFacProvCFDI> ui;

    // Journal entry.
    int Ejercicio = 0, Mes = 0, NumPoliza = 0, IDPoliza = 0, IDTipoPoliza = 0;
    QDate FechaPoliza;
    qv::Currency PorcIVAAnual;
    QString TipoOperacion, FiltroCuentas;
    int IDMonedaOperacion = 0;
    // Supplier (also written by the supplier master).
    int IDProveedor = 0, NumProveedor = 0, IDCuentaContable = 0, IDCuentaFluctuacion = 0, IDCtaMayor = 0;
    int IDCtaProveedorDlls = 0, IDCatRegimenFiscal = 0;
    QString TipoProveedor, NumCuentaContable, NomCuentaContable, NomCtaMayor, NomProveedor, RFCProveedor;
    QString MonedaProveedor, TipoPersonaProveedor, CveRegimen, NomRegimen;
    double PorcentajeRetIVA = 0;
    qv::Currency PorcentajeRetISR, DiasCondPago, DiasProntoPago, DescProntoPago;
    // Currency of the invoice.
    QString TipoMoneda = QStringLiteral("Pesos");
    int IDMoneda = 0;
    bool ConvertirAPesos = false;
    // The invoice shown, 0 while capturing.
    int IDFactura = 0;
    // Expense account and the line in capture.
    int IDCtaMayorGasto = 0, IDSubCtaGasto = 0;
    QString NomSubCtaGasto, NomFijoSubCtaGasto;
    bool EsExenta = false;
    // The expense account carries IEPS: the database splits its total.
    bool TieneIEPS = false;
    // The foreign supplier of an import-taxes line.
    int IDProveedorExt = 0;
    QString NomProveedorExt;
    // "IEPS POR ACREDITAR" / "IEPS", 0 when the company lacks it.
    int IDSubCtaIEPS = 0;
    // Year and month of an imported CFDI's date (0 when typed): its
    // movements carry them.
    int AnioCFDI = 0, MesCFDI = 0;
    // Chooses the XML file to import (tests set it; default: a file dialog).
    std::function<QString()> ElegirXML;
    // The lines added, one per data row of grdDetFactura.
    QVector<LineaFacturaProveedor> Lineas;

    // The parallel lists of the suppliers (index for index with cbxNomProveedor).
    qv::ui::Lista cbxIDProveedor, cbxNumProveedor, cbxIDCtaProv, cbxMonProveedor, cbxTipoProveedor,
        cbxIDCtaAntProveedor, cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv;
    qv::ui::Lista cbxIDCtaMayor, cbxNomCtaMayorFijo;
    qv::ui::Lista cbxIDProveedorExt, cbxIDCtaProvExt;
    qv::ui::Lista cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe, cbxSinRFC;

    void FormCreate();
    void FormShow();
    void cbxTipoOperacionChange();
    void edtMesExit();
    void edtNumPolizaExit();
    void CargarCompras(int idPoliza);
    void cbxNomProveedorChange();
    void cbxTipoMonedaChange();
    void btnConsultarClick();
    void edtEjercicioExit();
    void cbxNomProveedorExtChange();
    void cbxNomCtaMayorChange();
    void cbxTipoGastoChange();
    void CalcularImportes();
    void btnAgregarClick();
    void btnEliminarSelClick();
    void CalcularTotales();
    void btnGuardarClick();
    void btnEliminarFacClick();
    void btnLimpiarClick();
    void btnAltaProveedoresClick();
    void btnSelCFDIClick();
    // The invoice typed (series and number) of the chosen supplier: shown
    // read-only when registered, else a new invoice under that number.
    void BuscarFactura();
    void MostrarFactura(const QVariantMap &factura);
    void BloquearCaptura();
    void HabilitarCaptura();
    // Fills the header and the line capture from a supplier's CFDI 3.3 or
    // 4.0; false (with its message shown) when the document is refused.
    bool ImportaCFDI(const QString &archivo);
    // The line capture from an IVA base at a rate (an imported CFDI).
    void CalcularDesdeBase(qv::Currency tasa, qv::Currency base, qv::Currency ieps, double porcRetIVA,
                           qv::Currency porcRetISR);
    void RecibeProveedor(const ProveedorDevuelto &p) override;

    // The invoice on screen as the save takes it.
    FacturaProveedor Factura() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    LineaFacturaProveedor captura_;
    bool tecleados_ = false;
    // The number proposed for an imported CFDI without folio (0: none); the
    // save takes it through the numbering helper while the clerk keeps it.
    qint64 numeroPropuesto_ = 0;
    void LimpiarCaptura();
    void MuestraLineas();
    void HabilitaCaptura(bool habilitada);
    int CuentaIVA(qv::Currency porcIVA) const;
    // Shows the entry of that number (1 when 0) and lists its purchases.
    void MuestraPoliza(int numPoliza);
};

extern TfrmAltaFacProvCFDI *frmAltaFacProvCFDI;
