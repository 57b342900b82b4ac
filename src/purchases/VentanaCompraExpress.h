#pragma once

#include "parties/ReceptorProveedor.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "purchases/CompraExpress.h"

#include <QDate>
#include <QWidget>
#include <functional>

namespace qv::db {
class Query;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the two express purchase windows share: the month's journal header,
// the expense and supplier lists, the capture strip with its computation and
// checks, the grid of saved and new invoices, the CFDI import, the save, the
// deletion and the workbook.  Each window gives its controls (its own form)
// and the few rules that differ: its operation list, its currency list, its
// grid's columns and its workbook's columns.
class VentanaCompraExpress : public QWidget, public ReceptorProveedor {
public:
    // Set by the menu before the window is shown.
    QString TipoMoneda = QStringLiteral("Pesos");

    // Journal entry of the month.
    int Ejercicio = 0, Mes = 0, NumPoliza = 0, IDPoliza = 0, IDTipoPoliza = 0;
    QDate FechaPoliza;
    qv::Currency PorcIVAAnual;
    // Operation.
    QString TipoProveedor, FiltroCuentas;
    int IDCtaMayorGasto = 0, IDSubCtaIVAGasto = 0, IDSubCtaIEPS = 0, IDMoneda = 0;
    bool ConvertirAPesos = false;
    // The line in capture.
    FilaCompraExpress Captura;
    QString TipoPersonaProveedor, RegimenProveedor;
    bool CapturaManual = false;
    // The strip holds an imported document: adding does not recompute it.
    bool DesdeXML = false;
    // The rows of the grid (saved and new), one per data row.
    QVector<FilaCompraExpress> Filas;

    // Chooses the CFDI files and the workbook's name (tests set them;
    // default: the file dialogs).
    std::function<QStringList()> ElegirXML;
    std::function<QString(const QString &propuesto)> ElegirLibro;

    // Hidden parallel lists of the suppliers and expense accounts.
    qv::ui::Lista cbxIDProveedor, cbxRFCProveedor, cbxIDCtaProv, cbxMonProveedor, cbxTipoProv, cbxIDCtaAntProv,
        cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv, cbxNumProveedorLista;
    qv::ui::Lista cbxIDCtaMayorGastos, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxSubCtaExenta, cbxSinRFC;

    void FormCreate();
    void FormShow();
    void edtEjercicioExit();
    void edtMesExit();
    void edtNumPolizaExit();
    void CargarFacturasPoliza(int idPoliza);
    // The legal-person window on a change of supplier type: the period's
    // invoices of that type in the window's currency, by supplier and
    // number.
    void CargarFacturasPeriodo();
    void cbxTipoCtasGastosChange();
    void cbxTipoGastoChange();
    void cbxNomProveedorChange();
    void cbxTipoMonedaChange();
    void edtNumFacturaExit();
    void Calcular();
    // The checks of the strip; empty when it may be added.
    QString ValidarCaptura();
    void btnAgregarClick();
    void LimpiarCaptura();
    void btnSelCFDIClick();
    // Reads the files chosen into the grid (each read document one row) and
    // the last one into the strip.
    void ImportarCFDI(const QStringList &archivos);
    void btnGuardarClick();
    void btnEliminarSelClick();
    void btnEnviarXLSClick();
    void btnCatalogoProvClick();
    void btnAltaProvClick();
    bool HayPendientes() const;
    void RecibeProveedor(const ProveedorDevuelto &p) override;
    // The grid and its totals from Filas.
    void MuestraFilas();
    QTableWidget *Rejilla() const { return c_.grid; }

protected:
    // The controls of the window's form.
    struct Controles {
        QLineEdit *edtEjercicio, *edtMes, *edtNomMes, *edtFechaPol, *edtNumPoliza;
        QComboBox *cbxOperacion, *cbxTipoCtasGastos, *cbxTipoMoneda;
        QLineEdit *edtTipoCambio, *edtUUID;
        QLabel *lblTipoCambio, *lblTotal, *lblRetIVA, *lblRetISR;
        QLineEdit *edtNumFactura, *edtFechaFac;
        QComboBox *cbxNumProveedor, *cbxNomProveedor, *cbxTipoGasto, *cbxTieneIVA, *cbxPorcIVA;
        QLineEdit *edtSubtotal, *edtDescto, *edtIVA, *edtRetIVA, *edtRetISR, *edtIEPS, *edtTotal;
        QPushButton *btnSelCFDI, *btnLimpiarCap, *btnAgregar, *btnEliminarSel, *btnCatalogoProv, *btnAltaProv,
            *btnEnviarXLS, *btnGuardar, *btnSalida, *btnHelp;
        QTableWidget *grid;
    };
    // The controls both forms name alike; the operation list, the save
    // button and the grid are each form's own.
    template <class Forma>
    static Controles ControlesDe(Forma *u, QComboBox *operacion, QPushButton *guardar, QTableWidget *grid) {
        return {u->edtEjercicio,      u->edtMes,          u->edtNomMes,
                u->edtFechaPol,       u->edtNumPoliza,    operacion,
                u->cbxTipoCtasGastos, u->cbxTipoMoneda,   u->edtTipoCambio,
                u->edtUUID,           u->lblTipoCambio,   u->lblTotal,
                u->lblRetIVA,         u->lblRetISR,       u->edtNumFactura,
                u->edtFechaFac,       u->cbxNumProveedor, u->cbxNomProveedor,
                u->cbxTipoGasto,      u->cbxTieneIVA,     u->cbxPorcIVA,
                u->edtSubtotal,       u->edtDescto,       u->edtIVA,
                u->edtRetIVA,         u->edtRetISR,       u->edtIEPS,
                u->edtTotal,          u->btnSelCFDI,      u->btnLimpiarCap,
                u->btnAgregar,        u->btnEliminarSel,  u->btnCatalogoProv,
                u->btnAltaProv,       u->btnEnviarXLS,    guardar,
                u->btnSalida,         u->btnHelp,         grid};
    }
    VentanaCompraExpress(QWidget *parent, bool moral);
    // Wires the controls; the window calls it after its form is set up.
    void Conecta(const Controles &c);

    // What each window says for itself.
    virtual QStringList Operaciones() const = 0;
    virtual QStringList Monedas() const = 0;
    // TipoProveedor and FiltroCuentas of the operation chosen.
    virtual void TipoDeOperacion(const QString &operacion) = 0;
    virtual QStringList Columnas() const = 0;
    virtual QStringList CeldasDeFila(const FilaCompraExpress &f) const = 0;
    // The first amount column of the grid (right-aligned, summed).
    virtual int PrimeraColumnaImporte() const = 0;
    virtual void MuestraTotales() = 0;
    // The workbook's columns and a row's cells (amounts as doubles).
    virtual QStringList ColumnasLibro() const = 0;
    virtual QVariantList CeldasLibro(const FilaCompraExpress &f) const = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    const bool moral_;
    Controles c_{};

private:
    // Filas from the supplier invoices that pass `filtro` (its ORDER BY
    // included), its values bound by `liga`.
    void CargarFacturas(const QString &filtro, const std::function<void(qv::db::Query &)> &liga);
    LectorCompraExpress lector_;
    void MuestraPoliza(int numPoliza);
    void MuestraCaptura(const FilaCompraExpress &f);
    int CuentaIVA(qv::Currency porcIVA) const;
    qv::Currency TasaElegida(bool avisa) const;
};
