#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "purchases/notas/NotaProveedorXML.h"
#include "purchases/notas/PolizaNotasProveedor.h"

#include <memory>

class QTableWidgetItem;

namespace Ui {
class TfrmAltaPolizaNotas;
}

// "PÓLIZAS DE DEVOLUCIONES": the month's "Dev. S/Compras" entry of supplier
// credit notes.  A note is captured, spread over the supplier's pending
// invoices and previewed in the entry's ledger grid; the save
// (PolizaNotasProveedor) adds it to the month's entry in one unit of work.
// The entry is previewed, printed and sent to Excel through the report frame.
class TfrmAltaPolizaNotas : public MarcoReporte {
public:
    explicit TfrmAltaPolizaNotas(QWidget *parent = nullptr);
    ~TfrmAltaPolizaNotas() override;

    std::unique_ptr<Ui::TfrmAltaPolizaNotas> ui;

    QString TipoPersona = QStringLiteral("Proveedor");
    QString TipoNota = QStringLiteral("Crédito");

    int IDTipoPoliza = 0, NumPoliza = 0, IDPoliza = 0;
    QDate FechaPoliza;
    qv::Currency PorcIVA;
    qv::purchases::NotaDevolucion Nota;
    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    qv::ui::Lista cbxIDProv, cbxIDCtaProv, cbxNumProv, cbxRFCProv, cbxMonProv, cbxTipoProv, cbxIDCtaAntProv,
        cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimenProv, cbxIDSubCta;
    // The major accounts offered to supplier credit notes and, beside the
    // subaccount combo, the chosen major's subaccounts.
    qv::ui::Lista cbxIDCtaMayor, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe, cbxSinRFC;
    // A company that posts IVA to the expense: the chosen major account's
    // "IVA" subaccount, which takes the note's IVA (0 otherwise).
    int IDSubCtaIVAGasto = 0;
    // The note's currency: "Dólares" with "Dlls", "Pesos" with "M.N." and
    // "Convertir a Pesos".
    QString TipoMonedaNota = QStringLiteral("Pesos");
    int IDMonedaNota = 0;

    void edtMesExit();
    // The supplier group: the suppliers of its currency and type.
    void cbxTipoOperacionChange();
    void cbxNomProveedorChange();
    void cbxTipoMonedaChange();
    // The subaccounts of the chosen major account and, for a company that
    // posts IVA to the expense, its "IVA" subaccount.
    void cbxNomCtaMayorChange();
    // The IVA rate of "¿Tiene IVA?" and the rate list: 0 with "No"; with
    // "Sí" and no rate chosen, 0 and (when `avisa`) the clerk is told.
    qv::Currency TasaElegida(bool avisa);
    // A typed note total, or an amount applied to an invoice, not saved yet.
    bool TieneDatosPendientes() const;
    void CalcularImportes();
    void btnAgregarClick();
    // "CFDI (XML)...": the note read from its file, its supplier chosen by
    // RFC and the invoices it relates applied in its order.
    void btnSelCFDIClick();
    void CargaXML(const QString &archivo);
    // The amounts came from a file: the total is not split again by the
    // year's rate until it is typed.
    bool ImportesDelArchivo = false;
    // The subtotal or the IVA was typed last: the total follows from them.
    bool SubtotalTecleado = false;
    // The note's balance: its total less what the invoice rows apply.
    void CalcularSaldo();
    // An applied amount typed in its row: the pesos, the fluctuation and
    // the preview follow.
    void grdFacturasEditCellDone(QTableWidgetItem *it);
    // "Quitar líneas seleccionadas": the checked invoice rows and their
    // ledger lines leave the note.
    void btnEliminarSelClick();
    void btnGuardarClick();
    void btnLimpiarPolizaClick();
    void btnEliminarPolizaClick();
    void btnEnviarXLSClick();
    // The entry's ledger grid: the lines of the entry's stored notes, one
    // document after another, then the pending note's lines by invoice and
    // one balancing credit to the returns subaccount; the totals below it.
    void MuestraPoliza();
    // The print and export copy of the ledger grid: company, title and
    // column titles, the lines, "Total póliza: " and an empty row.
    void LlenarGridImpresion();
    // The printed title line and the workbook's proposed name.
    QStringList TitulosImpresion() const;
    QString NombreLibro() const;
    // The last grid row of each stored entry document shown.
    QList<int> FinDocumentos;
    // Sides ruled on a row of the ledger grid and of its print copy (on
    // paper with `papel`).
    int BordesConta(int fila) const;
    int BordesImpresion(int fila, bool papel) const;
    // The note's series (with any letters before its number) and number as
    // typed; the reference its lines carry.
    void LeeNumeroNota(QString &serie, int &numero) const;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The invoice grid from Nota.facturas.
    void cbxNomProveedorChangeRejilla();
    // The applied, pesos and fluctuation cells from Nota.facturas.
    void PintaAplicacion();
};

extern TfrmAltaPolizaNotas *frmAltaPolizaNotas;
