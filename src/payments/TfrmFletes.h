#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/Fletes.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <functional>
#include <memory>

namespace Ui {
class TfrmFletes;
}

// The freight panel of the payment window ("FLETES"): rows of an editable
// grid, each a freight subaccount with its IVA, retained IVA and "others"
// (what the rest leaves of the payment), typed or read from freight CFDI
// files.  A row is recomputed (CalculaFlete) after every edit, checked
// (RevisaFilaFlete) before another is added; the save checks the rows
// (ValidaFletes) and posts them (ContabilizarFletes).  Columns 1 to 10 are
// shown; 11 to 23 keep each row's ids, flags and fixed names.
class TfrmFletes : public QGroupBox, public qv::payments::PanelPago, public ReceptorRFC {
public:
    TfrmFletes(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmFletes() override;

    std::unique_ptr<Ui::TfrmFletes> ui;
    qv::ui::Lista cbxIDCtaMayorFletes;
    int IDCtaMayorFletes = 0;
    // Tests choose the CFDI files without the file dialog.
    std::function<QStringList()> ElegirXMLs;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxCtasFletesChange();
    void btnCFDIFleteClick();
    void btnAltaFleteClick();
    // The RFC dialog's hand-back: the new RFC goes into the current row.
    void RecibeRFC(const RFCDevuelto &rfc) override;
    void btnEliminarFletesClick();
    // A new row is allowed only when the last one passes its checks.
    bool grdFletesCanAddRow();
    void grdFletesAutoAddRow();
    // A choice in a list column (1 expense, 2 IVA?, 4 person type, 5 RFC).
    void grdFletesComboChange(int fila, int columna, const QString &texto);
    // End of an edit of a cell.
    void TerminaEdicionFlete(int fila, int columna);
    void CalculaFlete(int fila);
    bool LeeCFDIFlete(const QString &archivo, int fila);
    // The choices of a list column for a row.
    QStringList OpcionesColumna(int fila, int columna) const;

    // A row as the save reads it, and back.
    qv::payments::FilaFlete FilaDe(int fila) const;
    void EscribeFila(int fila, const qv::payments::FilaFlete &f);
    QVector<qv::payments::FilaFlete> Filas() const;

protected:
    // Down (or Enter) past the last row asks for a new row.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
    void NuevaFila();
    bool filaVacia(int fila) const;
    void MuestraRFC(int fila);
    QString porcIVAAnual() const;
};
