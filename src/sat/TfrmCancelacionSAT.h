#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmCancelacionSAT;
}

// "REGISTRO DEL UUID Y CANCELACIÓN SAT": the electronic 3.x customer
// invoices cancelled in the books, where the user records each one's UUID
// (when the books lack it) and whether the SAT has cancelled it, and asks
// the provider to cancel the ticked ones at the SAT.
class TfrmCancelacionSAT : public QWidget {
public:
    explicit TfrmCancelacionSAT(QWidget *parent = nullptr);
    ~TfrmCancelacionSAT() override;

    std::unique_ptr<Ui::TfrmCancelacionSAT> ui;

    void FormCreate();
    void btnEjecutarClick();
    void btnGuardarClick();
    void BitBtn1Click();
    void btnSalirClick();
    bool HayCambiosPendientes() const;
    // The editing rules of a data cell.
    bool grdFacturasCanEditCell(int fila, int columna) const;

    enum Columna {
        colSel = 0, colFactura, colFecha, colVersion, colUUID, colCancelada, colIDFactura, colCancelacionSAT,
        colUUIDSAT, numColumnas
    };

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void aplicaEdicion(int fila);

    QString rfcEmpresa_, nomPAC_, userId_, userPass_, url_;
};

extern TfrmCancelacionSAT *frmCancelacionSAT;
