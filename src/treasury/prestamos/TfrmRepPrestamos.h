#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TfrmRepPrestamos;
}

// "REPORTE DE PRÉSTAMOS": one bank loan with its bank account, loan
// subaccount, date and total, and one line per payment with the balance left
// after it.  Reads only.
class TfrmRepPrestamos : public MarcoReporte {
public:
    explicit TfrmRepPrestamos(QWidget *parent = nullptr);
    ~TfrmRepPrestamos() override;

    std::unique_ptr<Ui::TfrmRepPrestamos> ui;

    int IDCuentaPrestamo = 0;
    int IDPrestamo = 0;

    void cbxCtaPrestamoChange();
    void btnEjecutarClick();
    void btnLimpiarClick();

    // Grid rows: the four loan labels, a blank row, the column titles.
    enum { FilaBanco = 0, FilaCuenta, FilaFecha, FilaTotal, FilaBlanca, FilaTitulos, FilasFijas };
    enum { EJERCICIO = 0, PAGO, CANTIDAD, BANCO, TIPO, FECHA, SALDO };
    QStringList IDsCtaPrestamo, IDsPrestamos;

protected:
    void FormShow() override;

private:
    void etiquetas(const QStringList &valores = {});
};

extern TfrmRepPrestamos *frmRepPrestamos;
