#pragma once

#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "purchases/notas/NotaCargoProveedor.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaNotaCargo;
}

// "ALTA NOTAS DE CARGO DE PROVEEDORES": a supplier's charge note captured by
// concept lines and saved as a "Nota Cargo" supplier document
// (NotaCargoProveedor); the month's notes listed, ticked ones deleted.
class TfrmAltaNotaCargo : public QWidget {
public:
    explicit TfrmAltaNotaCargo(QWidget *parent = nullptr);
    ~TfrmAltaNotaCargo() override;

    std::unique_ptr<Ui::TfrmAltaNotaCargo> ui;

    // Mode fields the menu writes.
    QString TipoNota = QStringLiteral("Cargo");
    QString TipoProducto = QStringLiteral("Bienes");
    QString TipoPersona = QStringLiteral("Proveedor");

    QString FiltroCuentas = QStringLiteral("filtronotacargoprov");
    int IDMonedaPesos = 0, IDTipoPoliza = 0, IDCtaMayorIVA = 0, IDCtaMayor = 0;
    int Ejercicio = 0, Mes = 0;
    qv::Currency Subtotal, IVA, Total, Saldo;
    qv::ui::Lista cbxIDProv, cbxIDCtaProv, cbxRFCProv, cbxTipoProv, cbxIDAntProv, cbxIDCtaFlucProv, cbxMoneda,
        cbxIDCtaProvDlls, cbxRegimen, cbxIDCtaMayor;
    QStringList ListaConceptos;

    void FormShow();
    void cbxTipoProveedorChange();
    void edtMesExit();
    void CargarNotas();
    void btnEliminarSelClick();
    void LimpiarCaptura();
    void cbxProveedorChange(bool porNumero);
    void CalcularImportes();
    // The subtotal typed and left: from then on the total is the typed
    // subtotal plus IVA.
    void edtSubtotalExit();
    bool SubtotalTecleado = false;
    // One line split at `tasa`: its subtotal, IVA, total and rate cells.
    void CalcularRenglon(int fila, qv::Currency tasa);
    void cbxConceptoChange();
    void grdFacturasEditCellDone(int fila, int col);
    void CalcularSaldo();
    void btnEliminarFacClick();
    void btnGuardarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaRejillas();
    void FilaConceptoVacia();
    // The rate of "¿Tiene IVA?" and the rate list: 0 with "No"; with "Sí"
    // and no rate chosen, 0 and (when `avisa`) the clerk is told.
    qv::Currency TasaIVA(bool avisa);
    bool mostrado_ = false;
    bool escribiendo_ = false;
};

extern TfrmAltaNotaCargo *frmAltaNotaCargo;
